// Brings a shown piece of the page to new HTML by changing only what
// differs: an attribute, a text, an element of another kind or a list of
// children of another length is replaced; everything else stays, so that
// the browser styles and lays out again only what changed. The result is
// the same tree of nodes as `element.innerHTML = html` would give.

let scratch = null;  // a template element, made at the first patch

function patchAttributes(shown, wanted) {
  for (const {name, value} of wanted.attributes) {
    if (shown.getAttribute(name) !== value) shown.setAttribute(name, value);
  }
  for (const name of shown.getAttributeNames()) {
    if (!wanted.hasAttribute(name)) shown.removeAttribute(name);
  }
}

function patchChildren(shown, wanted) {
  const shownChildren = shown.childNodes;
  const wantedChildren = [...wanted.childNodes];
  if (shownChildren.length !== wantedChildren.length) {
    shown.replaceChildren(...wantedChildren);
    return;
  }
  wantedChildren.forEach((child, i) => patchNode(shownChildren[i], child));
}

function patchNode(shown, wanted) {
  if (shown.nodeType !== wanted.nodeType || shown.nodeName !== wanted.nodeName ||
      shown.namespaceURI !== wanted.namespaceURI) {
    shown.replaceWith(wanted);
  } else if (shown.nodeType === Node.ELEMENT_NODE) {
    patchAttributes(shown, wanted);
    patchChildren(shown, wanted);
  } else if (shown.nodeValue !== wanted.nodeValue) {
    shown.nodeValue = wanted.nodeValue;
  }
}

// Gives `element` the content `html` describes, changing what differs
// (a node taken from the template joins the page's document as it is
// inserted).
export function patchHtml(element, html) {
  if (scratch === null) scratch = document.createElement('template');
  scratch.innerHTML = html;
  patchChildren(element, scratch.content);
}
