// How the page starts. The page is built showing snapshot 1: the program's
// first screen in its console and the panel drawn for it, in English, with
// the page's texts and the panel in Hungarian kept in #first-frame-hu
// (inline.js). Its scripts (the program's loader, then the page's own,
// which define startPage(firstFrame)) are kept as text in #page-script.
// Here the page is put in the reader's language, and the scripts run once
// the first frame is painted: that frame waits for nothing but the page's
// HTML and style. A message posted while a frame is made arrives after its
// paint; firstFrame is that message (its timeStamp: when the frame was
// painted).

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

// Sets the page's texts ([element id, property, text]; a property is
// textContent or an attribute), each only where it differs, so that
// nothing else is styled or laid out again.
function setPageTexts(pageTexts) {
  for (const [id, property, text] of pageTexts) {
    const element = document.getElementById(id);
    if (property === 'textContent') {
      if (element.textContent !== text) element.textContent = text;
    } else if (element.getAttribute(property) !== text) {
      element.setAttribute(property, text);
    }
  }
}

// The first frame in Hungarian: the page's texts, the panel and the list
// of steps.
function showInHungarian() {
  const built = JSON.parse(document.getElementById('first-frame-hu').textContent);
  setPageTexts(built.pageTexts);
  document.getElementById('panel-view').innerHTML = built.panel;
  document.getElementById('step-list').innerHTML = built.stepList;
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
} else {
  if (readersLanguage() === 'hu') showInHungarian();
  requestAnimationFrame(() => {
    const channel = new MessageChannel();
    channel.port1.onmessage = runPageScripts;
    channel.port2.postMessage(null);
  });
}
