// How the page's scripts start. The page is built with the program's first
// screen in its console and the panel drawn for it in English (inline.js);
// its scripts (the program's loader, then the page's own, which define
// startPage(firstFrame)) are kept as text in #page-script and run from
// here. For a reader who prefers English, the first frame is painted as
// built, without them, and they run once it is: a message posted while a
// frame is made arrives after its paint, and firstFrame is that message
// (its timeStamp: when the frame was painted). For a reader who prefers
// Hungarian they run at once (firstFrame null), so that the first frame is
// already in the reader's language.

// The language a reader prefers, from the browser's list: Hungarian where
// it comes before English (or English is absent), English otherwise.
function preferredLanguage(languages) {
  for (const language of languages || []) {
    const primary = String(language).toLowerCase().split('-')[0];
    if (primary === 'hu') return 'hu';
    if (primary === 'en') return 'en';
  }
  return 'en';
}

function readersLanguage() {
  return preferredLanguage(navigator.languages && navigator.languages.length ? navigator.languages
    : [navigator.language]);
}

// Runs the page's scripts (an inline script runs as it is inserted), then
// starts the page.
function runPageScripts(firstFrame) {
  const script = document.createElement('script');
  script.textContent = document.getElementById('page-script').textContent;
  document.body.appendChild(script);
  startPage(firstFrame);
}

if (typeof module === 'object') {
  module.exports = {preferredLanguage};
} else if (readersLanguage() === 'en') {
  requestAnimationFrame(() => {
    const channel = new MessageChannel();
    channel.port1.onmessage = runPageScripts;
    channel.port2.postMessage(null);
  });
} else {
  runPageScripts(null);
}
