// The panel on the page: drawn from the console's text alone
// (console_reading.js), the text of the run's screen that the console view
// shows, whenever the page's run tells of a new screen; the list of the
// fifteen steps with the one shown marked, and the step's explanation told
// once to a screen reader when the step changes.

import {readConsole} from './console_reading.js';
import {panelParts, partsHtml, stepListHtml, escapeHtml, paragraphs} from './panel_view.js';
import {patchHtml} from './dom_patch.js';

export class PanelView {
  // `elements`: the panel's box (#panel), the element the panel is drawn in
  // (#panel-view), the list of steps (#step-list) and the live region the
  // step's explanation is told through (#step-announce).
  constructor({box, view, stepList, stepAnnouncer}) {
    this.box = box;
    this.view = view;
    this.stepList = stepList;
    this.stepAnnouncer = stepAnnouncer;
    this.shownParts = [];
    this.shownStep = -1;
    this.stepListLanguage = null;
  }

  // Draws the panel for the console's text in a language (`words`: its
  // texts); returns the step the console shows (0: none yet).
  show(consoleText, words) {
    const reading = readConsole(consoleText);
    const step = reading === null ? 0 : reading.step;
    this.drawStepList(words);
    this.showParts(panelParts(reading, words));
    this.box.dataset.step = String(step);
    if (step !== this.shownStep && reading !== null) this.announceStep(step, words);
    this.shownStep = step;
    return step;
  }

  // The other language: what was told goes, since it is in the other
  // language (emptying a live region says nothing), and is not told again.
  forgetTold() {
    this.stepAnnouncer.textContent = '';
  }

  drawStepList(words) {
    if (this.stepListLanguage === words.lang) return;
    this.stepListLanguage = words.lang;
    patchHtml(this.stepList, stepListHtml(words, 0));
  }

  // The step `step` marked in the list of steps.
  markStep(step) {
    for (const button of this.stepList.querySelectorAll('button')) {
      if (Number(button.dataset.step) !== step) button.removeAttribute('aria-current');
      else if (button.getAttribute('aria-current') !== 'step') button.setAttribute('aria-current', 'step');
    }
  }

  announceStep(step, words) {
    const entry = words.steps[step - 1];
    this.stepAnnouncer.lang = words.lang;
    this.stepAnnouncer.innerHTML = `<p>${escapeHtml(words.panel.stepOf(step, words.steps.length))}` +
      `${entry ? ': ' + escapeHtml(entry.title) : ''}</p>${entry ? paragraphs(entry.text) : ''}`;
  }

  // The panel's parts, each in an element of its own, patched only when its
  // HTML differs from what is shown, and then only where it differs
  // (dom_patch.js): what a step leaves alone (the legend, the glossary, open
  // or closed, most of the tree) is not built or laid out again.
  showParts(parts) {
    if (parts.length !== this.shownParts.length) {
      this.view.innerHTML = partsHtml(parts);
    } else {
      parts.forEach((part, i) => {
        if (part !== this.shownParts[i]) patchHtml(this.view.children[i], part);
      });
    }
    this.shownParts = parts;
  }
}

// The panel drawn afresh for the console's text, as HTML: what the patched
// panel must equal (the tests compare the two).
export function freshPanelHtml(consoleText, words) {
  return partsHtml(panelParts(readConsole(consoleText), words));
}
