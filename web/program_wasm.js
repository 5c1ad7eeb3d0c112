// The program's WebAssembly comes in the page itself, as base64 in the data block just before
// this script (the page is one file that opens from disk, where nothing can be fetched). The
// browser's own decoder, where it has one, takes a fraction of the time of a loop over the text.
// The block is taken out of the document once read: nothing else has a use for its text.
Module['wasmBinary'] = (function() {
  var block = document.getElementById('program-wasm'), text = block.textContent;
  block.remove();
  if (Uint8Array.fromBase64) return Uint8Array.fromBase64(text);
  var bytes = atob(text), binary = new Uint8Array(bytes.length);
  for (var i = 0; i < bytes.length; ++i) binary[i] = bytes.charCodeAt(i);
  return binary;
})();
