// WebKitGTK for the browser tests and the benchmark: Debian's
// WebKitWebDriver driving MiniBrowser, through selenium-webdriver, on an
// Xvfb display of its own (WebKitGTK has no headless mode; -displayfd lets
// Xvfb pick a free display number). Console messages are not forwarded
// here: the tests catch page errors inside the page.
import fs from 'node:fs';
import net from 'node:net';
import os from 'node:os';
import path from 'node:path';
import {spawn, execFileSync} from 'node:child_process';
import webdriver from 'selenium-webdriver';
import {callText, sleep} from './browser.js';

function miniBrowser() {
  if (process.env.MINIBROWSER) return process.env.MINIBROWSER;
  const files = execFileSync('dpkg', ['-L', 'libwebkit2gtk-4.1-0'], {encoding: 'utf8'}).split('\n');
  const found = files.find(file => /\/MiniBrowser$/.test(file));
  if (!found) throw new Error('MiniBrowser not found in libwebkit2gtk-4.1-0');
  return found;
}

// Xvfb on the first free display; resolves to its number.
function startXvfb() {
  const xvfb = spawn('Xvfb', ['-displayfd', '3', '-screen', '0', '1280x1024x24', '-nolisten', 'tcp'],
    {stdio: ['ignore', 'ignore', 'ignore', 'pipe']});
  return new Promise((resolve, reject) => {
    let text = '';
    xvfb.stdio[3].on('data', chunk => {
      text += chunk;
      if (text.includes('\n')) resolve({xvfb, display: ':' + text.trim()});
    });
    xvfb.on('exit', code => reject(new Error('Xvfb ended with ' + code)));
  });
}

function freePort() {
  return new Promise((resolve, reject) => {
    const server = net.createServer();
    server.listen(0, '127.0.0.1', () => {
      const {port} = server.address();
      server.close(() => resolve(port));
    });
    server.on('error', reject);
  });
}

async function untilListening(port, ms) {
  const deadline = Date.now() + ms;
  while (Date.now() < deadline) {
    const open = await new Promise(resolve => {
      const socket = net.connect(port, '127.0.0.1', () => { socket.end(); resolve(true); });
      socket.on('error', () => resolve(false));
    });
    if (open) return;
    await sleep(100);
  }
  throw new Error('WebKitWebDriver did not listen on port ' + port);
}

class SeleniumPage {
  constructor(driver, Key, By) {
    this.engine = 'webkit';
    this.driver = driver;
    this.Key = Key;
    this.By = By;
  }

  goto(url) { return this.driver.get(url); }
  evaluate(fn, ...args) { return this.driver.executeScript(callText(fn), ...args); }
  async waitFor(fn, args = [], ms = 10000) {
    const deadline = Date.now() + ms;
    do {
      if (await this.evaluate(fn, ...args).catch(() => false)) return true;
      await sleep(20);
    } while (Date.now() < deadline);
    return false;
  }

  keyOf(key) {
    const named = {Space: ' ', Enter: 'ENTER', Escape: 'ESCAPE', Backspace: 'BACK_SPACE', Tab: 'TAB',
      ArrowUp: 'ARROW_UP', ArrowDown: 'ARROW_DOWN', ArrowLeft: 'ARROW_LEFT', ArrowRight: 'ARROW_RIGHT',
      Home: 'HOME', End: 'END', PageUp: 'PAGE_UP', PageDown: 'PAGE_DOWN', Insert: 'INSERT', Delete: 'DELETE'};
    if (key === 'Space') return ' ';
    if (named[key]) return this.Key[named[key]];
    if (/^F\d+$/.test(key)) return this.Key[key];
    return key;
  }

  press(key) { return this.driver.actions().sendKeys(this.keyOf(key)).perform(); }
  pressTogether(keys) { return this.driver.actions().sendKeys(...keys.map(key => this.keyOf(key))).perform(); }
  pressWithControl(key) {
    return this.driver.actions().keyDown(this.Key.CONTROL).sendKeys(key).keyUp(this.Key.CONTROL).perform();
  }

  // WebKitWebDriver's own scrolling to an element misses it where the page
  // keeps a scroll padding (the phone's bar of controls): the page scrolls
  // it into view first, as the browser does for a focused control.
  async click(selector) {
    const element = await this.driver.findElement(this.By.css(selector));
    await this.driver.executeScript('arguments[0].scrollIntoView({block: "nearest"});', element);
    return element.click();
  }
  tap(selector) { return this.click(selector); }
  // The window sized so that the page's viewport is `viewport`.
  async resize(viewport) {
    await this.driver.manage().window().setRect({width: viewport.width, height: viewport.height});
    const inner = await this.evaluate(() => [window.outerWidth - window.innerWidth, window.outerHeight - window.innerHeight]);
    await this.driver.manage().window().setRect({width: viewport.width + inner[0], height: viewport.height + inner[1]});
  }
  async screenshot(file) { fs.writeFileSync(file, Buffer.from(await this.driver.takeScreenshot(), 'base64')); }
  close() { return this.driver.get('about:blank'); }
}

export async function launchWebKit() {
  const {Builder, Key, By} = webdriver;
  const home = fs.mkdtempSync(path.join(os.tmpdir(), 'kupac-webkit-'));
  const {xvfb, display} = await startXvfb();
  const port = await freePort();
  const env = {...process.env, DISPLAY: display, HOME: home, XDG_RUNTIME_DIR: home, WEBKIT_DISABLE_COMPOSITING_MODE: '1'};
  const driverProcess = spawn(process.env.WEBKIT_WEBDRIVER || 'WebKitWebDriver', ['--port=' + port],
    {env, stdio: 'ignore'});
  const stop = () => {
    driverProcess.kill();
    xvfb.kill();
    fs.rmSync(home, {recursive: true, force: true});
  };
  try {
    await untilListening(port, 10000);
    const driver = await new Builder()
      .usingServer(`http://127.0.0.1:${port}`)
      .withCapabilities({
        browserName: 'MiniBrowser',
        'webkitgtk:browserOptions': {binary: miniBrowser(), args: ['--automation']},
      })
      .build();
    const page = new SeleniumPage(driver, Key, By);
    return {
      engine: 'webkit',
      // One window: each new page takes it over, sized so that the page's
      // viewport is `viewport`.
      async newPage(viewport) {
        await page.resize(viewport);
        return page;
      },
      async close() {
        await driver.quit().catch(() => {});
        stop();
      },
    };
  } catch (error) {
    stop();
    throw error;
  }
}

