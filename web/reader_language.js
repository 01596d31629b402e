// The reader's language, and the page's own texts put in it.

// The language a reader prefers, from the browser's list: Hungarian where
// it comes before English (or English is absent), English otherwise.
export function preferredLanguage(languages) {
  for (const language of languages || []) {
    const primary = String(language).toLowerCase().split('-')[0];
    if (primary === 'hu') return 'hu';
    if (primary === 'en') return 'en';
  }
  return 'en';
}

export function readersLanguage() {
  return preferredLanguage(navigator.languages && navigator.languages.length ? navigator.languages
    : [navigator.language]);
}

// Sets the page's texts ([element id, property, text]; a property is
// textContent or an attribute), each only where it differs, so that
// nothing else is styled or laid out again.
export function setPageTexts(pageTexts) {
  for (const [id, property, text] of pageTexts) {
    const element = document.getElementById(id);
    if (property === 'textContent') {
      if (element.textContent !== text) element.textContent = text;
    } else if (element.getAttribute(property) !== text) {
      element.setAttribute(property, text);
    }
  }
}
