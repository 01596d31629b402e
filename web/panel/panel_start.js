// When the panel's scripts run: startPanel() runs them (inline.js wraps
// them in it). Beside the console, in the language page.html is written in,
// once the console's first snapshot is on screen: the first frame does not
// wait for their compiling and start (some 5 ms in Chromium), and the panel
// is drawn in the frame after, as it would be anyway. At once, within the
// first frame, above the console (a narrow screen) or for a Hungarian
// reader: started later, the panel, or the page's texts in Hungarian,
// would move the console down. A run that fails before its first snapshot
// starts the panel too.
(function (namespace) {
  namespace.BesideTheConsole = '(min-width: 62rem)';
  namespace.readerLanguage = namespace.preferredLanguage(navigator.languages && navigator.languages.length
    ? navigator.languages : [navigator.language]);

  let started = false;
  function start() {
    if (started) return;
    started = true;
    startPanel();
  }

  const failed = () => document.body.dataset.state === 'failed';
  if (namespace.readerLanguage !== document.documentElement.lang || !matchMedia(namespace.BesideTheConsole).matches ||
      failed()) {
    start();
    return;
  }
  window.kupacDemo.panel = {drawnAt: 0};  // the benchmark's, until the panel starts
  document.addEventListener('kupac-drawn', start, {once: true});
  new MutationObserver(() => { if (failed()) start(); })
    .observe(document.body, {attributes: true, attributeFilter: ['data-state']});
})(globalThis.kupacPanel);
