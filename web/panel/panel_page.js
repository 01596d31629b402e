// The panel on the page: drawn again whenever the console's text changes,
// from that text alone (console_reading.js); the page's own texts in the
// reader's language, with a switch; Back and a list of the fifteen steps,
// which run a fresh copy of the program and feed it the keys up to that
// step. Runs after page.js, in its scope: start() begins a fresh run,
// afterPaint waits for a paint, Messages words the status line, and
// kupacDemo.run takes the keys; and after reader_language.js, whose script
// gives the reader's language (readersLanguage) and sets the page's texts
// (setPageTexts).
(function (namespace) {
  const {readConsole, panelParts, partsHtml, pageTexts, stepListHtml, patchHtml, texts, prose, escapeHtml} = namespace;
  const byId = id => document.getElementById(id);
  const terminal = byId('terminal');
  const panelView = byId('panel-view');
  const panelBox = byId('panel');
  const stepAnnouncer = byId('step-announce');
  const snapshotAnnouncer = byId('announce');
  const backButton = byId('back');
  const stepList = byId('step-list');
  const languageButton = byId('language');
  const status = byId('status');
  const StepCount = texts.en.steps.length;
  const PlainKey = ' ';

  let language = readersLanguage();
  const words = () => texts[language];

  // What the panel shows: the console's text it was drawn from, in which
  // language, and the step.
  let drawnText = null;
  let drawnLanguage = null;
  let shownStep = 0;
  let target = 0;  // the step a jump is heading for, 0 when none
  let focusAfterJump = null;  // the control a jump came from keeps the keyboard

  // Beside the console (panel_page.css's wide layout), the panel follows
  // the console a frame later, after every key: the frame that shows the
  // console's new snapshot is not held back by the panel's patching and
  // layout, and nothing moves when the panel changes, since the console's
  // column does not depend on it. Above the console (a narrow screen) the
  // panel is drawn at once, or the console would move when the panel's
  // height changes.
  const BesideTheConsole = '(min-width: 62rem)';
  let drawQueued = false;  // a draw in the frame after the console's is awaited
  let consoleChanges = 0;  // tells whether the console changed while a draw was awaited

  // The status line in the reader's language; page.js keeps the last
  // message said (kupacDemo.message), so that it can be said again in the
  // other language.
  for (const name of Object.keys(Messages)) Messages[name] = argument => words().status[name](argument);

  // The page's own texts (setPageTexts changes only what differs: for the
  // language the page was built in, nothing), and the status line's last
  // message in the reader's language.
  function applyPageTexts() {
    setPageTexts(pageTexts(words(), texts[language === 'hu' ? 'en' : 'hu']));
    const said = window.kupacDemo.message;
    if (said !== null && status.textContent !== '') {
      status.textContent = words().status[said.name](said.argument);
    }
  }

  // The list of steps is part of the panel, drawn with it.
  let stepListLanguage = null;
  function drawStepList(step) {
    if (stepListLanguage === language) return;
    stepListLanguage = language;
    patchHtml(stepList, stepListHtml(words(), step));
  }

  function markControls() {
    const atFirst = shownStep <= 1;
    backButton.setAttribute('aria-disabled', String(atFirst));
    for (const button of stepList.querySelectorAll('button')) {
      if (Number(button.dataset.step) !== shownStep) button.removeAttribute('aria-current');
      else if (button.getAttribute('aria-current') !== 'step') button.setAttribute('aria-current', 'step');
    }
  }

  // The step's heading and explanation, told once to a screen reader.
  function announceStep(reading) {
    const step = words().steps[reading.step - 1];
    stepAnnouncer.lang = language;
    stepAnnouncer.innerHTML = `<p>${escapeHtml(words().panel.stepOf(reading.step, StepCount))}` +
      `${step ? ': ' + escapeHtml(step.title) : ''}</p>${step ? `<p>${prose(step.text)}</p>` : ''}`;
  }

  // The panel's parts, each in an element of its own, patched only when its
  // HTML differs from what is shown, and then only where it differs
  // (dom_patch.js): what a step leaves alone (the legend, the glossary, open
  // or closed, most of the tree) is not built or laid out again.
  let shownParts = [];
  function showParts(parts) {
    if (parts.length !== shownParts.length) {
      panelView.innerHTML = partsHtml(parts);
    } else {
      parts.forEach((part, i) => {
        if (part !== shownParts[i]) patchHtml(panelView.children[i], part);
      });
    }
    shownParts = parts;
  }

  // The console's text: its rows, a line each. textContent gives the same
  // text as innerText for the console's <pre> without laying the page out.
  function draw() {
    const text = terminal.textContent;
    if (target === 0 && text === drawnText && language === drawnLanguage) return;
    const reading = readConsole(text);
    if (target !== 0) {
      if (reading === null || reading.step < target) return;  // a jump on its way: the panel waits
      finishJump();
    }
    drawnText = text;
    drawnLanguage = language;
    const step = reading === null ? 0 : reading.step;
    drawStepList(step);
    showParts(panelParts(reading, words(), StepCount));
    panelBox.dataset.step = String(step);
    if (step !== shownStep && reading !== null) announceStep(reading);
    shownStep = step;
    markControls();
  }

  // A fresh copy of the program, fed a plain key for every step before
  // `step`. It takes them as keys typed ahead, in one go, so the console is
  // drawn once, at that step; until then the console is hidden from view
  // and the panel marked busy.
  function goTo(step) {
    if (step < 1 || step > StepCount) return;
    const focused = document.activeElement;
    target = step;
    document.body.classList.add('jumping');
    panelBox.setAttribute('aria-busy', 'true');
    start();
    status.textContent = words().status.going(step);
    window.kupacDemo.message = null;
    if (step > 1) window.kupacDemo.run.keys(new Array(step - 1).fill(PlainKey));
    focusAfterJump = focused instanceof HTMLElement && focused !== document.body ? focused : null;
  }

  function finishJump() {
    target = 0;
    document.body.classList.remove('jumping');
    panelBox.removeAttribute('aria-busy');
    if (window.kupacDemo.state === 'waiting') status.textContent = '';
    // The snapshots passed on the way are not news: a screen reader hears
    // the one reached.
    while (snapshotAnnouncer.childElementCount > 1) snapshotAnnouncer.firstElementChild.remove();
    // The fresh run gives the console the keyboard when it first shows it;
    // the control the jump came from takes it back.
    if (focusAfterJump !== null) focusAfterJump.focus({preventScroll: true});
    focusAfterJump = null;
  }

  // A run that ends, stops or fails before the jump's step ends the jump.
  // Otherwise the console's own changes draw the panel: a run that starts
  // or stops to wait draws nothing here, since its snapshot is not yet in
  // the console.
  function stateChanged() {
    const state = window.kupacDemo.state;
    if (state !== 'ended' && state !== 'interrupted' && state !== 'failed') return;
    if (target !== 0) {
      finishJump();
      drawnText = null;
    }
    draw();
  }

  backButton.addEventListener('click', () => {
    if (shownStep > 1) goTo(shownStep - 1);
  });
  stepList.addEventListener('click', event => {
    const button = event.target.closest('button[data-step]');
    if (button !== null) goTo(Number(button.dataset.step));
  });
  languageButton.addEventListener('click', () => {
    language = language === 'hu' ? 'en' : 'hu';
    // The step's explanation is not told again; what was told goes, since it
    // is in the other language (emptying a live region says nothing).
    stepAnnouncer.textContent = '';
    applyPageTexts();
    markControls();
    draw();
  });

  // Beside the console, the panel is drawn in the frame after the one that
  // shows the console's change, once that one is painted; if the console
  // changes again before then (keys in quick succession), in the frame
  // after the one that shows that change. At a jump's end it is drawn at
  // once: the console is not shown until then, and the control the jump
  // came from takes the keyboard back before a frame is painted.
  function consoleChanged() {
    consoleChanges++;
    if (target !== 0 || !matchMedia(BesideTheConsole).matches) {
      draw();
    } else if (!drawQueued) {
      drawQueued = true;
      requestAnimationFrame(drawAfterThisFrame);
    }
  }

  // Called while a frame that shows the console's latest change is made.
  function drawAfterThisFrame() {
    const seen = consoleChanges;
    afterPaint(() => requestAnimationFrame(() => {
      if (consoleChanges !== seen) {
        drawAfterThisFrame();
        return;
      }
      drawQueued = false;
      draw();
    }));
  }

  new MutationObserver(consoleChanged).observe(terminal, {childList: true, subtree: true, characterData: true});
  new MutationObserver(stateChanged).observe(document.body, {attributes: true, attributeFilter: ['data-state']});

  // The page is built with the panel drawn for the console's first screen,
  // in the reader's language by the first frame (reader_language.js). Each
  // of its parts is patched into what the console and the language ask
  // for, which changes only what differs: nothing, unless the console has
  // changed.
  shownParts = new Array(panelView.childElementCount).fill(null);
  applyPageTexts();
  draw();
  // For tests and the benchmark: idle() is false while a draw is awaited.
  window.kupacDemo.panel = {goTo, language: () => language, idle: () => !drawQueued};
})(globalThis.kupacPanel);
