// axe-core's rules for WCAG 2.0 and 2.1, levels A and AA, run in the page
// as it is (the npm package from the lock file, put into the page as a
// script). Resolves to the violations, one text each: the rule and where.
import fs from 'node:fs';
import {createRequire} from 'node:module';

const axeSource = fs.readFileSync(createRequire(import.meta.url).resolve('axe-core/axe.min.js'), 'utf8');

export function accessibilityViolations(page) {
  return page.evaluate(async source => {
    if (!window.axe) {
      const script = document.createElement('script');
      script.textContent = source;
      document.head.appendChild(script);
    }
    const result = await window.axe.run(document, {runOnly: {type: 'tag', values: ['wcag2a', 'wcag2aa', 'wcag21a', 'wcag21aa']}});
    return result.violations.map(v => `${v.id}: ${v.nodes.map(n => n.target.join(' ')).join(', ')}`);
  }, axeSource);
}

