// The program's WebAssembly comes in the page itself, as base64 in the data block just before
// this script (the page is one file that opens from disk, where nothing can be fetched). The
// browser's own decoder, where it has one, takes a fraction of the time of a loop over the text.
Module['wasmBinary'] = (function() {
  var text = document.getElementById('program-wasm').textContent;
  if (Uint8Array.fromBase64) return Uint8Array.fromBase64(text);
  var bytes = atob(text), binary = new Uint8Array(bytes.length);
  for (var i = 0; i < bytes.length; ++i) binary[i] = bytes.charCodeAt(i);
  return binary;
})();
