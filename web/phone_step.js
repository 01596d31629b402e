// A phone held upright: after Next or a key the page shows the step from
// its heading down, the tree and the explanation's first paragraph (the
// sentence that says what happened) under it, and Next, which stays at the
// bottom of the screen there (phone_step.css). The console below can still
// be scrolled to.

// Whether the panel stands above the console on a narrow screen, where
// Next is kept at the bottom.
const Narrow = '(max-width: 40rem)';

// `panel`: the panel's box (#panel), whose data-step the page sets when it
// draws a step; `next`: the Next button; `keys`: the console's key input.
export function followStepOnPhone({panel, next, keys}) {
  let asked = false;
  // Heard on the way down to the control, before the page's own listeners
  // have the run draw the step.
  const ask = event => {
    if (event.target === next || event.target === keys) asked = true;
  };
  for (const type of ['click', 'keydown', 'input']) document.addEventListener(type, ask, true);
  new MutationObserver(() => {
    if (!asked || !matchMedia(Narrow).matches) return;
    asked = false;
    const heading = panel.querySelector('.step-heading');
    if (heading !== null) heading.scrollIntoView({block: 'start'});
  }).observe(panel, {attributes: true, attributeFilter: ['data-step']});
}
