// How the page starts. The page is built showing snapshot 1 (inline.js),
// and its first frame is painted from its HTML and style alone (in the
// reader's language: reader_language.js, just before this, as the page's
// end is parsed; until then the page is held, see there). Its scripts,
// the program's loader and the page's own, are kept packed (inflate.js) in
// #page-script, in the page's head; they are unpacked and run once that
// frame is painted. A message posted while a frame is made arrives after
// its paint, and its timeStamp is when the frame was painted, which the
// page's scripts take as firstFrameAt (the script element's
// data-first-frame-at). An inline script runs as it is inserted, and the
// page's scripts define window.kupacDemo as they run (page.js). Scripts
// that cannot be unpacked, or do not run that far, leave the page as
// built, saying so.
requestAnimationFrame(() => {
  const channel = new MessageChannel();
  channel.port1.onmessage = event => {
    const kept = document.getElementById('page-script');
    const cannotStart = (...why) => {
      console.error('kupac-demo: the page\u2019s scripts', ...why);
      document.getElementById('cannot-start').hidden = false;
    };
    unpack(kept.textContent).then(bytes => {
      const script = document.createElement('script');
      script.dataset.firstFrameAt = String(event.timeStamp);
      script.textContent = new TextDecoder().decode(bytes);
      kept.remove();
      document.body.appendChild(script);
      if (window.kupacDemo === undefined) cannotStart('did not run (the error is above)');
    }).catch(error => cannotStart('cannot be unpacked:', error));
  };
  channel.port2.postMessage(null);
});
