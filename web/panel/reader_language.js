// The language a reader prefers, from the browser's list: Hungarian where
// it comes before English (or English is absent), English otherwise.
'use strict';

(function (namespace) {
  function preferredLanguage(languages) {
    for (const language of languages || []) {
      const primary = String(language).toLowerCase().split('-')[0];
      if (primary === 'hu') return 'hu';
      if (primary === 'en') return 'en';
    }
    return 'en';
  }

  namespace.preferredLanguage = preferredLanguage;
})(typeof module === 'object' ? module.exports : (globalThis.kupacPanel = globalThis.kupacPanel || {}));
