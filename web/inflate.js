// The page's scripts and its program are kept in the page packed: deflated
// in the zlib format, whose checksum tells damaged bytes from good ones,
// then in base64 (inline.js). Packed, the file is less than two thirds as
// long, and the browser reads and parses all of it before the page's first
// frame; the page unpacks them after that frame, with the browser's own
// DecompressionStream. The script at the page's end defines unpack() for
// the page's scripts too (page_start.js, page.js).

function decodeBase64(text) {
  if (typeof Uint8Array.fromBase64 === 'function') return Uint8Array.fromBase64(text.trim());
  const binary = atob(text.trim());
  const bytes = new Uint8Array(binary.length);
  for (let i = 0; i < binary.length; i++) bytes[i] = binary.charCodeAt(i);
  return bytes;
}

// A promise of the bytes packed in `text`; rejected if they cannot be
// unpacked (damaged, or in a browser without DecompressionStream).
// Written straight into the stream: through a Blob, the bytes would make
// a round trip to the browser's own process first.
function unpack(text) {
  return Promise.resolve().then(() => {
    const inflating = new DecompressionStream('deflate');
    const writer = inflating.writable.getWriter();
    writer.write(decodeBase64(text)).catch(() => {});  // the failure is the reader's
    writer.close().catch(() => {});
    return new Response(inflating.readable).arrayBuffer();
  }).then(buffer => new Uint8Array(buffer));
}

if (typeof document === 'undefined') {
  // The build's side (inline.js): bytes packed as unpack() takes them.
  const pack = bytes => require('zlib').deflateSync(bytes, {level: 9}).toString('base64');
  module.exports = {pack, unpack};
}
