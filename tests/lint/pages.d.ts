// What the pages' scripts (web/*.js, planner_web/*.js) use without defining it: emscripten's
// runtime, the calculator's exports, and what browsers have that TypeScript's library lacks.
// The planner's core is declared by its own facade (planner_web/planner_core.js).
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
