// Debian's Chromium, headless, driven through puppeteer-core (which never
// downloads a browser), and what the page's terminal shows.
'use strict';
const fs = require('fs');
const os = require('os');
const path = require('path');
const puppeteer = require('puppeteer-core');

const root = path.resolve(__dirname, '..', '..');
const pageFile = path.join(root, 'build', 'web', 'kupac-demo.html');
const pageUrl = 'file://' + pageFile;

// Chromium writes under $HOME: it gets a temporary one, removed on close.
async function launch() {
  const home = fs.mkdtempSync(path.join(os.tmpdir(), 'kupac-web-'));
  const browser = await puppeteer.launch({
    executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
    headless: true,
    args: ['--no-sandbox', '--no-first-run', '--disable-gpu', '--disable-dev-shm-usage'],
    env: {...process.env, HOME: home},
    userDataDir: path.join(home, 'profile'),
  });
  const close = async () => {
    await browser.close();
    fs.rmSync(home, {recursive: true, force: true});
  };
  return {browser, close};
}

// The terminal's whole text, scroll-back and screen, through its buffer:
// the rows above the cursor's row, and where the cursor stands.
function readTerminal(page) {
  return page.evaluate(() => {
    const buffer = window.kupacDemo.term.buffer.active;
    const cursorRow = buffer.baseY + buffer.cursorY;
    const lines = [];
    let restEmpty = true;
    for (let i = 0; i < buffer.length; i++) {
      const text = buffer.getLine(i).translateToString(true);
      if (i < cursorRow) lines.push(text);
      else if (text !== '') restEmpty = false;
    }
    return {text: lines.join('\n'), cursorX: buffer.cursorX, restEmpty};
  });
}

module.exports = {root, pageFile, pageUrl, launch, readTerminal};
