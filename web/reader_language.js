// The reader's language, and the page's first frame in it. The page is
// built in English, with its texts, the panel and the list of steps in
// Hungarian kept in #first-frame-hu (inline.js); this script runs as the
// page's end is parsed (before page_start.js, in the same script element)
// and, for a reader who prefers Hungarian, puts those in place before
// anything is painted. Until then the page is held: Chromium (and WebKit
// as a rule) paints nothing before its end, just after this script, is
// parsed (the head's <link rel="expect" blocking="render">), and in any
// browser it is hidden (the class `held`, set in the head, which this
// script removes). If the Hungarian texts cannot be put in place, the page
// is shown as built, in English, and starts all the same.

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

function showInHungarian() {
  const built = JSON.parse(document.getElementById('first-frame-hu').textContent);
  setPageTexts(built.pageTexts);
  document.getElementById('panel-view').innerHTML = built.panel;
  document.getElementById('step-list').innerHTML = built.stepList;
}

if (typeof document === 'undefined') {
  module.exports = {preferredLanguage};
} else {
  try {
    if (readersLanguage() === 'hu') showInHungarian();
  } catch (error) {
    console.error('kupac-demo: the page stays in English:', error);
  }
  document.documentElement.classList.remove('held');
}
