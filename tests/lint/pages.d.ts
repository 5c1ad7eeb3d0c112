// What the pages' scripts (web/*.js, planner_web/*.js) use without defining it: emscripten's
// runtime, the programs' own exports, and what browsers have that TypeScript's library lacks.
// The objects each script defines and another uses (VarnellePage, VarnelleProgram,
// VarnelleEmpire) are typed from their own definitions: the scripts share one scope, as they
// do in the page, where emscripten puts them before the program.

// emscripten's module: what program_wasm*.js give it before the program starts (see
// varnelle_single_file_page in web/CMakeLists.txt).
interface PageModule {
  wasmBinary?: Uint8Array;
  onAbort?: () => void;
  instantiateWasm?: (imports: WebAssembly.Imports,
                     started: (instance: WebAssembly.Instance) => void) => object;
}
declare var Module: PageModule;

// emscripten's runtime, in the calculator's page (page.js reads the program's memory).
declare function UTF8ToString(pointer: number, maxBytes?: number): string;
declare var HEAPU32: Uint32Array;
declare var HEAP32: Int32Array;

// The calculator's exports for the tests (web/record_check.cpp).
declare function _varnelle_field_count(): number;
declare function _varnelle_field_name(field: number): number;
declare function _varnelle_field_name_length(field: number): number;
declare function _varnelle_field_kind(field: number): number;
declare function _varnelle_field_min(field: number): number;
declare function _varnelle_field_max(field: number): number;
declare function _varnelle_check_fields(): number;
declare function _varnelle_check_calculate(): void;

// The planner's core as its bindings give it to VarnelleEmpire.start (planner_web/page_main.cpp,
// map_bindings.cpp, panel_bindings.cpp). A text in JSON is a string the script parses; a byte
// view looks into the program's memory and is copied out before the next call.
interface EmpireCore {
  // page_main.cpp
  texts(): string;
  table(): string;
  changeCount(): number;
  actions(city: number): string;
  inbox(bytes: number): Uint8Array<ArrayBuffer>;
  open(fileName: string): {refused: boolean, text: string};
  newEmpire(): void;
  openSample(): void;
  save(fileName: string): Uint8Array<ArrayBuffer>;
  fileBytes(): Uint8Array<ArrayBuffer>;
  refuseSize(fileName: string, bytes: number): string;
  fileText(key: string, fileName: string, why: string): string;
  edit(city: number, column: string, text: string): string;
  undo(): void;
  redo(): void;
  editSetting(column: string, text: string): string;
  levels(): string[];
  addCity(): string;
  deleteCity(city: number): void;
  sortBy(column: string): void;
  sortWorstFirst(): void;
  sampleFile(): Uint8Array<ArrayBuffer>;
  keptState(): Uint8Array<ArrayBuffer>;
  restoreKept(state: Uint8Array): boolean;
  restore(fileName: string, lines: number[], unsaved: boolean): boolean;
  helpText(): string;
  setNarrowTable(narrow: boolean): void;
  // map_bindings.cpp
  map(width: number, height: number, selected: number): string;
  mapPixels(): Uint8Array<ArrayBuffer>;
  mapMarkers(): Float64Array<ArrayBuffer>;
  mapPlaceNames(widths: ArrayLike<number>, height: number, cornerWidths: ArrayLike<number>):
      Float64Array<ArrayBuffer>;
  mapLayOutNotes(sizes: ArrayLike<number>, cornerWidths: ArrayLike<number>, height: number):
      Float64Array<ArrayBuffer>;
  mapTexts(): string;
  mapStyle(): string;
  mapReadout(x: number, y: number): string;
  mapCityAt(x: number, y: number): number;
  // Each of these gives what the core's map interaction says, as JSON.
  mapPress(x: number, y: number, found: boolean, touch: boolean): string;
  mapMoveTo(x: number, y: number): string;
  mapChangedCells(first: number, last: number): string;
  mapRelease(): string;
  mapLongPress(x: number, y: number): string;
  mapStep(city: number, arrow: number): string;
  mapWheel(notches: number, x: number, y: number): string;
  mapPinch(factor: number, x: number, y: number, dx: number, dy: number): string;
  mapFitEmpire(): string;
  mapWholeMap(): string;
  // panel_bindings.cpp
  panelWords(): string;
  panelTable(panel: string, selected: number): string;
  choosePanelRow(panel: string, row: number): number;
  actOnPanel(panel: string): boolean;
  panelDocuments(): number;
  calculatorRecord(city: number): string;
  applyDefaults(government: number, difficulty: number, map: number): boolean;
}

// Newer than TypeScript's library: the browser's own base64 decoder, where it has one.
interface Uint8ArrayConstructor {
  fromBase64?(text: string): Uint8Array;
}

// The File System Access API, where the browser has it: Open and Save write back to the file.
interface PickerType {
  description: string;
  accept: Record<string, string[]>;
}
interface Window {
  showOpenFilePicker?(options: {types: PickerType[]}): Promise<FileSystemFileHandle[]>;
  showSaveFilePicker?(options: {suggestedName: string, types: PickerType[]}):
      Promise<FileSystemFileHandle>;
}
interface DataTransferItem {
  getAsFileSystemHandle?(): Promise<FileSystemHandle | null>;
}
