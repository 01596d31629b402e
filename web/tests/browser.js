// The three browser engines the page is proven in, from Debian's packages,
// behind one small interface so that one test drives them all:
//   chromium  Debian's Chromium, headless, through puppeteer-core (CDP)
//   firefox   Debian's Firefox ESR, headless, through puppeteer-core over
//             WebDriver BiDi
//   webkit    WebKitGTK's MiniBrowser through Debian's WebKitWebDriver and
//             selenium-webdriver, on an Xvfb display (it has no headless mode)
// No browser is ever downloaded.
//
// A page: goto(url), evaluate(fn, ...args), waitFor(fn, args, ms),
// press(key) and pressTogether(keys) with puppeteer's key names ('Space',
// 'Enter', 'ArrowDown', 'F5', 'a'), pressWithControl(key), click(selector),
// tap(selector), resize(viewport), screenshot(file), close().
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import {fileURLToPath} from 'node:url';
import puppeteer from 'puppeteer-core';

export const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '..', '..');
// KUPAC_WEB_PAGE: another copy of the page (a release file) to test.
export const pageFile = path.resolve(process.env.KUPAC_WEB_PAGE || path.join(root, 'build', 'web', 'kupac-demo.html'));
export const pageUrl = 'file://' + pageFile;
export const Engines = ['chromium', 'firefox', 'webkit'];

export const sleep = ms => new Promise(resolve => setTimeout(resolve, ms));

// Calls `fn` in the page with JSON arguments; the same text for every engine.
export function callText(fn) {
  return 'return (' + fn.toString() + ').apply(null, arguments);';
}

class PuppeteerPage {
  constructor(engine, page) {
    this.engine = engine;
    this.page = page;
  }

  goto(url) { return this.page.goto(url); }
  evaluate(fn, ...args) { return this.page.evaluate(fn, ...args); }
  async waitFor(fn, args = [], ms = 10000) {
    return this.page.waitForFunction(fn, {timeout: ms, polling: 20}, ...args).then(() => true, () => false);
  }

  // Firefox over BiDi knows Space only as ' '.
  keyName(key) { return this.engine === 'firefox' && key === 'Space' ? ' ' : key; }
  press(key) { return this.page.keyboard.press(this.keyName(key)); }
  pressTogether(keys) { return Promise.all(keys.map(key => this.page.keyboard.press(this.keyName(key)))); }
  async pressWithControl(key) {
    await this.page.keyboard.down('Control');
    await this.page.keyboard.press(key);
    await this.page.keyboard.up('Control');
  }

  // A control is first scrolled to the middle of the screen, as a person
  // brings it clear of the bar a phone keeps at the screen's bottom.
  async click(selector) {
    await this.centre(selector);
    return this.page.click(selector);
  }
  resize(viewport) { return this.page.setViewport(viewport); }
  async tap(selector) {
    await this.centre(selector);
    return this.engine === 'chromium' ? this.page.tap(selector) : this.page.click(selector);
  }
  centre(selector) {
    return this.page.evaluate(css => document.querySelector(css)?.scrollIntoView({block: 'center'}), selector);
  }
  screenshot(file) { return this.page.screenshot({path: file}); }
  close() { return this.page.close(); }
}

async function launchPuppeteer(engine) {
  // The browsers write under $HOME: they get a temporary one, removed on close.
  const home = fs.mkdtempSync(path.join(os.tmpdir(), 'kupac-web-'));
  const options = engine === 'chromium' ? {
    executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
    args: ['--no-sandbox', '--no-first-run', '--disable-gpu', '--disable-dev-shm-usage'],
    userDataDir: path.join(home, 'profile'),
  } : {
    browser: 'firefox',
    executablePath: process.env.FIREFOX || '/usr/bin/firefox-esr',
  };
  const browser = await puppeteer.launch({headless: true, env: {...process.env, HOME: home}, ...options});
  return {
    engine,
    browser,
    async newPage(viewport) {
      const page = await browser.newPage();
      await page.setViewport(viewport);
      return new PuppeteerPage(engine, page);
    },
    async close() {
      await browser.close();
      fs.rmSync(home, {recursive: true, force: true});
    },
  };
}

// A copy of the page's HTML with `script` run first, before anything of
// the page's own (ahead of its <title>).
export function withScriptFirst(html, script) {
  return html.replace('<title', () => `<script>${script}</script><title`);
}

// A copy of the page's HTML for a reader whose browser prefers these
// languages (navigator.languages set before anything of the page runs).
export function withLanguages(html, languages) {
  return withScriptFirst(html, `Object.defineProperty(navigator, 'languages', {get: () => ${JSON.stringify(languages)}});`);
}

export async function launch(engine = 'chromium') {
  if (engine === 'webkit') return (await import('./webkit.js')).launchWebKit();
  if (engine === 'chromium' || engine === 'firefox') return launchPuppeteer(engine);
  throw new Error('unknown engine ' + engine + ': one of ' + Engines.join(', '));
}
