// The planner's core as the page's scripts call it, and the one declaration of what crosses
// between them: page_bindings.cpp gives each call by its name here, and the types here are
// what the scripts are checked against. A text in JSON is a string the script parses; a byte
// view looks into the program's memory and is copied out before the next call; a city is an
// index, -1 for none. What the core has a kind of (a cell's kind, an arrow's way, a panel,
// a command) crosses by name. A call added to the bindings is added here, on the same line
// of its group.
/* exported EmpireCore */

/** @typedef {'up' | 'down' | 'right' | 'left'} ArrowWay the way an arrow steps a city */

// A class, so that a call misspelt is a finding: an object's type in a script takes any name.
class EmpireCore {
  /** @param {any} bound emscripten's module, which holds the bindings */
  constructor(bound) {
    // The table, the settings, the commands, the files and the help. The table's columns and settings
    // each have a kind of cell: 'text', 'number', 'seat', 'flag', 'result' or 'level'.
    /** @type {(languages: string) => string} */ this.useLanguages = bound.useLanguages;
    /** @type {() => string} */ this.texts = bound.texts;
    /** @type {() => string} */ this.table = bound.table;
    /** @type {() => number} */ this.changeCount = bound.changeCount;
    /** @type {(city: number) => string} */ this.actions = bound.actions;
    /** @type {(bytes: number) => Uint8Array<ArrayBuffer>} */ this.inbox = bound.inbox;
    /** @type {(fileName: string) => {refused: boolean, text: string}} */ this.open = bound.open;
    /** @type {() => void} */ this.newEmpire = bound.newEmpire;
    /** @type {() => void} */ this.openSample = bound.openSample;
    /** @type {(fileName: string) => Uint8Array<ArrayBuffer>} */ this.save = bound.save;
    /** @type {() => Uint8Array<ArrayBuffer>} */ this.fileBytes = bound.fileBytes;
    /** @type {(fileName: string, bytes: number) => string} */ this.refuseSize = bound.refuseSize;
    /** @type {(key: string, fileName: string, why: string) => string} */ this.fileText = bound.fileText;
    /** @type {(city: number, column: string, text: string) => string} */ this.edit = bound.edit;
    /** @type {() => void} */ this.undo = bound.undo;
    /** @type {() => void} */ this.redo = bound.redo;
    /** @type {(column: string, text: string) => string} */ this.editSetting = bound.editSetting;
    /** @type {() => string[]} */ this.levels = bound.levels;
    /** @type {() => string} */ this.addCity = bound.addCity;
    /** @type {(city: number) => void} */ this.deleteCity = bound.deleteCity;
    /** @type {(column: string) => void} */ this.sortBy = bound.sortBy;
    /** @type {() => void} */ this.sortWorstFirst = bound.sortWorstFirst;
    /** @type {() => Uint8Array<ArrayBuffer>} */ this.sampleFile = bound.sampleFile;
    /** @type {() => Uint8Array<ArrayBuffer>} */ this.keptState = bound.keptState;
    /** @type {(state: Uint8Array) => boolean} */ this.restoreKept = bound.restoreKept;
    /** @type {(fileName: string, lines: number[], unsaved: boolean) => boolean} */ this.restore = bound.restore;
    /** @type {() => string} */ this.helpText = bound.helpText;
    /** @type {(narrow: boolean) => void} */ this.setNarrowTable = bound.setNarrowTable;
    // The map. What the core's map interaction says comes as JSON: the city to select, whether
    // one was founded, what the status line says and whether that is a refusal, whether to
    // draw again, whether a finger tapped the ground, whether a drag runs and moved the city.
    /** @type {(width: number, height: number, selected: number) => string} */ this.map = bound.map;
    /** @type {() => Uint8Array<ArrayBuffer>} */ this.mapPixels = bound.mapPixels;
    /** @type {() => Float64Array<ArrayBuffer>} */ this.mapMarkers = bound.mapMarkers;
    /** @type {(widths: ArrayLike<number>, height: number, cornerWidths: ArrayLike<number>) => Float64Array<ArrayBuffer>} */ this.mapPlaceNames = bound.mapPlaceNames;
    /** @type {(sizes: ArrayLike<number>, cornerWidths: ArrayLike<number>, height: number) => Float64Array<ArrayBuffer>} */ this.mapLayOutNotes = bound.mapLayOutNotes;
    /** @type {() => string} */ this.mapTexts = bound.mapTexts;
    /** @type {() => string} */ this.mapStyle = bound.mapStyle;
    /** @type {(x: number, y: number) => string} */ this.mapReadout = bound.mapReadout;
    /** @type {(x: number, y: number) => number} */ this.mapCityAt = bound.mapCityAt;
    /** @type {(x: number, y: number, found: boolean, touch: boolean) => string} */ this.mapPress = bound.mapPress;
    /** @type {(x: number, y: number) => string} */ this.mapMoveTo = bound.mapMoveTo;
    /** @type {(first: number, last: number) => string} */ this.mapChangedCells = bound.mapChangedCells;
    /** @type {() => string} */ this.mapRelease = bound.mapRelease;
    /** @type {(x: number, y: number) => string} */ this.mapLongPress = bound.mapLongPress;
    /** @type {(city: number, way: ArrowWay) => string} */ this.mapStep = bound.mapStep;
    /** @type {(notches: number, x: number, y: number) => string} */ this.mapWheel = bound.mapWheel;
    /** @type {(factor: number, x: number, y: number, dx: number, dy: number) => string} */ this.mapPinch = bound.mapPinch;
    /** @type {() => string} */ this.mapFitEmpire = bound.mapFitEmpire;
    /** @type {() => string} */ this.mapWholeMap = bound.mapWholeMap;
    // The decision panels, by the core's names for them, and the calculator's link.
    /** @type {() => string} */ this.panelWords = bound.panelWords;
    /** @type {(panel: string, selected: number) => string} */ this.panelTable = bound.panelTable;
    /** @type {(panel: string, row: number) => number} */ this.choosePanelRow = bound.choosePanelRow;
    /** @type {(panel: string) => boolean} */ this.actOnPanel = bound.actOnPanel;
    /** @type {() => number} */ this.panelDocuments = bound.panelDocuments;
    /** @type {(city: number) => string} */ this.calculatorRecord = bound.calculatorRecord;
    /** @type {(government: number, difficulty: number, map: number) => boolean} */ this.applyDefaults = bound.applyDefaults;
  }
}
