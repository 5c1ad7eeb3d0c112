// The program's WebAssembly, compiled by program_bytes.js while the page was parsed, is
// instantiated once it is ready, and the program then starts. A page that waits for it keeps
// the class "starting" on its root meanwhile (the program takes it off once it has filled the
// page in); where the browser cannot run the program, the page is shown as it is.
Module['onAbort'] = function() {
  document.documentElement.classList.remove('starting');
};
Module['instantiateWasm'] = function(imports, started) {
  VarnelleProgram.compiled.then(function(module) {
    return WebAssembly.instantiate(module, imports);
  }).then(function(instance) { started(instance); }, function(error) {
    Module['onAbort']();
    throw error;
  });
  return {};
};
