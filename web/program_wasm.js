// The program's WebAssembly, decoded from the page by program_bytes.js, is compiled at once:
// the program runs before the page is first painted.
Module['wasmBinary'] = VarnelleProgram.bytes;
