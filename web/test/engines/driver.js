// One small driver over the three browser engines a phone at the table runs, each through
// a maintained client of its own and Debian's build of the browser (nothing is downloaded):
//   chromium  Debian's chromium, through playwright-core (Chrome DevTools protocol)
//   firefox   Debian's firefox-esr, through puppeteer-core over WebDriver BiDi
//   webkit    WebKitGTK's MiniBrowser, through WebKitWebDriver and selenium-webdriver;
//             it needs an X display with a window manager (DISPLAY), as a phone's page has
//             the window's focus.
// A page is worked only as a user works it: pointer presses, keys, and reading the DOM.
// Every browser opened is a fresh profile, so that nothing carries over between tests.
'use strict';
const { execFileSync, spawn } = require('node:child_process');
const fs = require('node:fs');
const net = require('node:net');
const os = require('node:os');
const path = require('node:path');

const ENGINES = ['chromium', 'firefox', 'webkit'];
const WAIT = 10000; // every wait of the page is bounded by this

// What an engine cannot do, by step; a test that needs it is skipped with this reason.
const CANNOT = {
  firefox: { touch: 'Firefox accepts touch emulation, but its page sees no touch (maxTouchPoints 0)' },
  webkit: {
    touch: 'WebKitGTK has no touch emulation: taps reach the page as mouse events',
    namedHost: 'MiniBrowser has no way to map a host name to 127.0.0.1',
  },
};
// A name for the test server on 127.0.0.1 that the page does not know for this device's
// own (the address a QR code's link may carry), mapped to it by the browser itself.
const NAMED_HOST = 'pocheta.test';
const cannot = (engine, step) => (CANNOT[engine] || {})[step] || null;

// An expression that calls the function with the arguments, for every engine's evaluate.
const call = (fn, args) => `(${fn})(...${JSON.stringify(args)})`;

class Page {
  constructor(engine) {
    this.engine = engine;
  }
  // Polls the function in the page until it gives something true; gives that.
  async waitFor(fn, ...args) {
    const end = Date.now() + WAIT;
    let last;
    for (;;) {
      try {
        last = await this.evaluate(fn, ...args);
        if (last) return last;
      } catch (error) {
        // A page that is navigating has no document to ask: ask again.
        last = error;
      }
      if (Date.now() > end) throw new Error(`${this.engine}: waited ${WAIT} ms for ${fn} (last: ${last})`);
      await new Promise((resolve) => setTimeout(resolve, 25));
    }
  }
  ready() {
    return this.waitFor(() => document.readyState !== 'loading' && document.documentElement.dataset.ready === 'true');
  }
}

// Playwright's and Puppeteer's pages take the same calls for these.
class PuppetPage extends Page {
  evaluate(fn, ...args) {
    return this.page.evaluate(call(fn, args));
  }
  async goto(url) {
    await this.page.goto(url);
  }
  async reload() {
    await this.page.reload();
  }
}

// --- Chromium -------------------------------------------------------------------------
const CHROMIUM_ARGS = [
  '--headless', '--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run',
  '--disable-background-networking', '--disable-component-update', '--disable-sync',
];

class ChromiumPage extends PuppetPage {
  constructor(context, page, touch) {
    super('chromium');
    Object.assign(this, { context, page, touch });
  }
  async click(selector) {
    if (this.touch) await this.page.tap(selector);
    else await this.page.click(selector);
  }
  type(text) {
    return this.page.keyboard.type(text);
  }
  press(key) {
    return this.page.keyboard.press(key);
  }
  screenshot(file) {
    return this.page.screenshot({ path: file });
  }
  close() {
    return this.context.close();
  }
}

async function chromiumBrowser() {
  const { chromium } = require('playwright-core');
  const browser = await chromium.launch({ executablePath: '/usr/bin/chromium', headless: true,
    args: [...CHROMIUM_ARGS, `--host-resolver-rules=MAP ${NAMED_HOST} 127.0.0.1`] });
  return {
    async open(url, { width, height, touch = false }) {
      const context = await browser.newContext({
        viewport: { width, height }, locale: 'ja-JP', hasTouch: touch, isMobile: touch,
      });
      context.setDefaultTimeout(WAIT);
      const page = await context.newPage();
      await page.goto(url);
      return new ChromiumPage(context, page, touch);
    },
    close: () => browser.close(),
  };
}

// --- Firefox --------------------------------------------------------------------------
class FirefoxPage extends PuppetPage {
  constructor(context, page) {
    super('firefox');
    Object.assign(this, { context, page });
  }
  click(selector) {
    return this.page.click(selector);
  }
  type(text) {
    return this.page.keyboard.type(text);
  }
  async press(key) {
    const [modifier, name] = key.includes('+') ? key.split('+') : [null, key];
    if (modifier) await this.page.keyboard.down(modifier);
    await this.page.keyboard.press(name);
    if (modifier) await this.page.keyboard.up(modifier);
  }
  screenshot(file) {
    return this.page.screenshot({ path: file });
  }
  close() {
    return this.context.close();
  }
}

async function firefoxBrowser() {
  const puppeteer = require('puppeteer-core');
  const browser = await puppeteer.launch({
    browser: 'firefox',
    executablePath: '/usr/bin/firefox-esr',
    headless: true,
    extraPrefsFirefox: { 'intl.accept_languages': 'ja-JP', 'dom.serviceWorkers.testing.enabled': true,
      'network.dns.localDomains': NAMED_HOST },
  });
  return {
    async open(url, { width, height }) {
      // A page in a tab of its own: headless Firefox never gives its first tab the focus.
      const context = await browser.createBrowserContext();
      const page = await context.newPage();
      page.setDefaultTimeout(WAIT);
      await page.setViewport({ width, height });
      await page.goto(url);
      return new FirefoxPage(context, page);
    },
    close: () => browser.close(),
  };
}

// --- WebKit ---------------------------------------------------------------------------
const MINIBROWSER = '/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser';
// MiniBrowser's toolbar keeps its window 447 px wide or more; a phone's page is narrower.
const NARROW_GTK = 'button, entry, toolbar, .toolbar, box, toolitem ' +
  '{ min-width: 0; min-height: 0; padding: 0; margin: 0; border-width: 0; }\n';

function freePort() {
  return new Promise((resolve, reject) => {
    const server = net.createServer();
    server.unref();
    server.on('error', reject);
    server.listen(0, '127.0.0.1', () => {
      const { port } = server.address();
      server.close(() => resolve(port));
    });
  });
}

// Waits until the driver answers on its port.
async function listening(port) {
  const end = Date.now() + WAIT;
  for (;;) {
    try {
      if ((await fetch(`http://127.0.0.1:${port}/status`)).ok) return;
    } catch {
      // not listening yet
    }
    if (Date.now() > end) throw new Error(`WebKitWebDriver does not answer on port ${port}`);
    await new Promise((resolve) => setTimeout(resolve, 50));
  }
}

class WebKitPage extends Page {
  constructor(driver, done) {
    super('webkit');
    Object.assign(this, { driver, done });
  }
  async evaluate(fn, ...args) {
    const answer = await this.driver.executeAsyncScript(
      `const done = arguments[arguments.length - 1];
       Promise.resolve().then(() => ${call(fn, args)})
         .then((value) => done({ value }), (error) => done({ error: String(error) }));`);
    if (answer && 'error' in answer) throw new Error(answer.error);
    return answer ? answer.value : undefined;
  }
  async goto(url) {
    await this.driver.get(url);
  }
  async reload() {
    await this.driver.navigate().refresh();
  }
  async click(selector) {
    const element = await this.driver.findElement({ css: selector });
    // The driver moves the pointer only within the view: the page is scrolled to the
    // control first, as a user scrolls to it, the page or a list (the other clients do
    // this themselves).
    await this.driver.executeScript(
      "arguments[0].scrollIntoView({ block: 'nearest', inline: 'nearest' });", element);
    try {
      await this.driver.actions().move({ origin: element }).press().release().perform();
    } catch (error) {
      error.message = `${selector}: ${error.message}`;
      throw error;
    }
  }
  async type(text) {
    await this.driver.actions().sendKeys(text).perform();
  }
  // A named key ("Enter", "ArrowDown") or a chord ("Control+a").
  async press(key) {
    const { Key } = require('selenium-webdriver');
    const names = { Enter: Key.ENTER, Escape: Key.ESCAPE, Tab: Key.TAB, ArrowDown: Key.ARROW_DOWN,
      ArrowUp: Key.ARROW_UP, Backspace: Key.BACK_SPACE, Control: Key.CONTROL, Alt: Key.ALT, Shift: Key.SHIFT };
    const [modifier, name] = key.includes('+') ? key.split('+') : [null, key];
    const actions = this.driver.actions();
    if (modifier) actions.keyDown(names[modifier]);
    actions.sendKeys(name.length === 1 ? name : names[name]);
    if (modifier) actions.keyUp(names[modifier]);
    if (!(name in names) && name.length !== 1) throw new Error('no WebDriver key for ' + key);
    await actions.perform();
  }
  async screenshot(file) {
    fs.writeFileSync(file, Buffer.from(await this.driver.takeScreenshot(), 'base64'));
  }
  async close() {
    await this.done();
  }
}

async function webkitBrowser() {
  if (!process.env.DISPLAY) throw new Error('WebKit needs an X display (DISPLAY) with a window manager');
  const { Builder } = require('selenium-webdriver');
  const sessions = new Set();
  const homes = [];
  return {
    // A session of its own per page: WebKitWebDriver starts MiniBrowser with a fresh profile.
    async open(url, { width, height }) {
      const home = fs.mkdtempSync(path.join(os.tmpdir(), 'pocheta-webkit-'));
      for (const dir of ['config/gtk-3.0', 'cache', 'data']) fs.mkdirSync(path.join(home, dir), { recursive: true });
      fs.writeFileSync(path.join(home, 'config/gtk-3.0/gtk.css'), NARROW_GTK);
      const port = await freePort();
      const env = { ...process.env, XDG_CONFIG_HOME: path.join(home, 'config'),
        XDG_CACHE_HOME: path.join(home, 'cache'), XDG_DATA_HOME: path.join(home, 'data'), LANGUAGE: 'ja', LANG: 'ja_JP.UTF-8',
        MESA_SHADER_CACHE_DISABLE: 'true' };
      const server = spawn('WebKitWebDriver', [`--port=${port}`], { env, stdio: 'ignore' });
      const stop = async () => {
        server.kill();
        await new Promise((resolve) => (server.exitCode !== null ? resolve() : server.once('exit', resolve)));
        homes.push(home);
      };
      try {
        await listening(port);
        const driver = await new Builder()
          .usingServer(`http://127.0.0.1:${port}`)
          .withCapabilities({ browserName: 'MiniBrowser',
            'webkitgtk:browserOptions': { binary: MINIBROWSER, args: ['--automation'] } })
          .build();
        const done = async () => {
          sessions.delete(done);
          await driver.quit().catch(() => {});
          await stop();
        };
        sessions.add(done);
        const page = new WebKitPage(driver, done);
        await driver.manage().setTimeouts({ script: WAIT, pageLoad: WAIT });
        // The window as wide as the viewport asked for: its frame and toolbar are measured.
        await driver.manage().window().setRect({ x: 0, y: 0, width, height });
        await driver.get('about:blank');
        const inner = await page.evaluate(() => [innerWidth, innerHeight]);
        await driver.manage().window().setRect({ width: 2 * width - inner[0], height: 2 * height - inner[1] });
        await driver.get(url);
        return page;
      } catch (error) {
        await stop();
        throw error;
      }
    },
    async close() {
      for (const done of [...sessions]) await done();
      // Removed last: the browser's own processes may still be writing their caches as they end.
      for (const home of homes) fs.rmSync(home, { recursive: true, force: true, maxRetries: 10 });
    },
  };
}

async function launch(engine) {
  if (engine === 'chromium') return chromiumBrowser();
  if (engine === 'firefox') return firefoxBrowser();
  if (engine === 'webkit') return webkitBrowser();
  throw new Error('unknown engine ' + engine);
}

// The engine's browser version, for the run's name in the output.
function version(engine) {
  try {
    if (engine === 'webkit') {
      const known = execFileSync('dpkg-query', ['-W', '-f=${Version}', 'libwebkit2gtk-4.1-0'], { encoding: 'utf8' });
      return 'WebKitGTK ' + known.replace(/-.*/, '') + ', MiniBrowser';
    }
    const binary = { chromium: '/usr/bin/chromium', firefox: '/usr/bin/firefox-esr' }[engine];
    return execFileSync(binary, ['--version'], { encoding: 'utf8', stdio: ['ignore', 'pipe', 'ignore'] }).trim();
  } catch {
    return engine;
  }
}

module.exports = { ENGINES, WAIT, NAMED_HOST, launch, cannot, version };
