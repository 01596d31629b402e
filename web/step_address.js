// The page's address follows the lesson's step (#step=N), so that a link
// opens the lesson at that step; and the step list's "Copy a link to this
// step". An address beginning #own belongs to the student's own heap and is
// left alone.

// The step an address (location.hash) asks for: N for #step=N with N from
// 1 to `steps`, 1 for any other address of the lesson (none, out of range,
// malformed), null for one that is not the lesson's (#own...).
export function stepOfAddress(hash, steps) {
  if (/^#own(=|$)/.test(hash)) return null;
  const match = /^#step=([1-9]\d{0,2})$/.exec(hash);
  if (match === null) return 1;
  const step = Number(match[1]);
  return step <= steps ? step : 1;
}

export const addressOfStep = step => '#step=' + step;

// The link to a step: the page's own address with the step's fragment.
export function linkToStep(href, step) {
  return href.replace(/#.*$/, '') + addressOfStep(step);
}

// The address bar and the copy control. `place`: the element the control
// goes after (the step list); `words()`: the page's texts now.
export class StepAddress {
  constructor({place, steps, words}) {
    this.steps = steps;
    this.words = words;
    this.step = 0;
    this.box = document.createElement('div');
    this.box.className = 'step-link';
    this.button = document.createElement('button');
    this.button.type = 'button';
    this.button.id = 'copy-link';
    this.field = document.createElement('input');
    this.field.id = 'step-link-text';
    this.field.readOnly = true;
    this.field.hidden = true;
    this.told = document.createElement('span');
    this.told.id = 'step-link-told';
    this.told.setAttribute('role', 'status');
    this.box.append(this.button, this.field, this.told);
    place.after(this.box);
    this.button.addEventListener('click', () => this.copy());
    this.setLanguage();
  }

  // The step the address asks for (see stepOfAddress).
  asked() {
    return stepOfAddress(location.hash, this.steps);
  }

  // The address shows `step`, unless it is not the lesson's.
  follow(step) {
    if (step < 1 || this.asked() === null) return;
    this.step = step;
    if (location.hash !== addressOfStep(step)) {
      try {
        history.replaceState(history.state, '', addressOfStep(step));
      } catch {
        // A browser that refuses to change a file's address keeps the old one; the copy still works.
      }
    }
    if (!this.field.hidden) this.field.value = this.link();
    this.told.textContent = '';
  }

  link() {
    return linkToStep(location.href, this.step || 1);
  }

  setLanguage() {
    const words = this.words().link;
    this.button.textContent = words.copy;
    this.field.setAttribute('aria-label', words.field);
    this.told.textContent = '';
  }

  // The link on the clipboard where the browser allows it; else shown,
  // selected, for the reader to copy.
  copy() {
    const link = this.link();
    const words = this.words().link;
    const shown = () => {
      this.field.hidden = false;
      this.field.value = link;
      this.field.focus();
      this.field.select();
      this.told.textContent = words.select;
    };
    let writing;
    try {
      writing = navigator.clipboard.writeText(link);
    } catch (error) {
      writing = Promise.reject(error);
    }
    Promise.resolve(writing).then(() => {
      this.field.hidden = true;
      this.told.textContent = words.copied;
    }, shown);
  }
}
