// The program's WebAssembly comes in the page itself, as base64 in the data block just before
// this script (the page is one file that opens from disk, where nothing can be fetched). The
// browser's own decoder, where it has one, takes a fraction of the time of a loop over the
// text, and the block is taken out of the document once read. A page whose program starts
// once the page is parsed (data-compile on this script) has it compiled meanwhile, off the
// main thread, while the parser goes on with the page and its script.
/* exported VarnelleProgram */
var VarnelleProgram = (function() {
  var block = document.getElementById('program-wasm'), text = block.textContent, bytes;
  block.remove();
  if (Uint8Array.fromBase64) {
    bytes = Uint8Array.fromBase64(text);
  } else {
    var binary = atob(text);
    bytes = new Uint8Array(binary.length);
    for (var i = 0; i < binary.length; ++i) bytes[i] = binary.charCodeAt(i);
  }
  if (!document.currentScript.hasAttribute('data-compile')) return {bytes: bytes};
  // A browser without WebAssembly is a compilation refused, like any other.
  /** @type {Promise<WebAssembly.Module>} */
  var compiled = new Promise(function(resolve) { resolve(WebAssembly.compile(bytes)); });
  return {compiled: compiled};
})();
