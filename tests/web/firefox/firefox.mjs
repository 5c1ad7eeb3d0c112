// Debian's Firefox ESR driven through WebDriver BiDi by puppeteer-core, opening a page from
// disk as a player would: the Firefox side of tests/web/browser.py. Nothing here fetches a
// browser; the one launched is the system's.
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import url from 'node:url';
import puppeteer from 'puppeteer-core';

export const FIREFOX = '/usr/bin/firefox-esr';

// The scenario tables and fixtures the Chromium tests read, read here too.
export const TESTS = path.resolve(path.dirname(url.fileURLToPath(import.meta.url)), '..', '..');

// A fresh browser with a profile of its own (puppeteer removes it on close); downloads go
// into `downloads` without a question; `language` ("de-DE") is the browser's language, as its
// player sets it, where given.
export async function firefox(downloads, language) {
  /** @type {Record<string, unknown>} */
  const prefs = {};
  if (language) prefs['intl.accept_languages'] = language;
  if (downloads) {
    Object.assign(prefs, {
      'browser.download.folderList': 2,
      'browser.download.dir': downloads,
      'browser.download.useDownloadDir': true,
      'browser.download.always_ask_before_handling_new_types': false,
      'browser.download.start_downloads_in_tmp_dir': false,
    });
  }
  return puppeteer.launch({
    browser: 'firefox',
    executablePath: FIREFOX,
    headless: true,
    defaultViewport: {width: 800, height: 700},
    extraPrefsFirefox: prefs,
  });
}

// The page named on the command line (after the script), checked to be there.
export function pageArgument(n = 0) {
  const page = process.argv[2 + n];
  if (!page || !fs.existsSync(page)) {
    console.error(`usage: node ${process.argv[1]} PAGE.html ...: no page ${page}`);
    process.exit(2);
  }
  return path.resolve(page);
}

export function temporaryFolder(prefix) {
  return fs.mkdtempSync(path.join(os.tmpdir(), prefix));
}

// One opened page. Every action waits until the program has handled what it caused: the
// page's handlers queue events and the program takes them in turn; `ready` is the script
// expression that is true once it has.
export class Page {
  constructor(tab, ready) {
    this.tab = tab;
    this.ready = ready;
  }

  async open(file) {
    await this.tab.goto(url.pathToFileURL(file).href);
    await this.settle();
    return this;
  }

  async settle() {
    await this.tab.waitForFunction(this.ready, {timeout: 30000});
  }

  async el(id) {
    const handle = await this.tab.$('#' + CSS.escape(id));
    if (!handle) throw new Error(`no element #${id}`);
    return handle;
  }

  async click(id) {
    await (await this.el(id)).click();
    await this.settle();
  }

  // Keys to whatever has the focus, as a player types them: a key's name (Enter) or text.
  async keys(...keys) {
    for (const key of keys) {
      if (KEY_NAMES.has(key)) await this.tab.keyboard.press(key);
      else await this.tab.keyboard.type(key);
    }
    await this.settle();
  }

  // The last key pressed while the ones before it are held.
  async chord(...keys) {
    for (const key of keys.slice(0, -1)) await this.tab.keyboard.down(key);
    await this.tab.keyboard.press(keys.at(-1));
    for (const key of keys.slice(0, -1).reverse()) await this.tab.keyboard.up(key);
    await this.settle();
  }

  async selectAll() {
    await this.chord('Control', 'a');
  }

  // Clicks into a box, selects all its text and types over it (an empty text deletes it).
  async typeInto(id, text) {
    await (await this.el(id)).click();
    await this.selectAll();
    await this.keys(text === '' ? 'Delete' : text);
  }

  script(body, ...args) {
    return this.tab.evaluate(body, ...args);
  }

  async value(id) {
    return this.script((id) => /** @type {HTMLInputElement} */ (document.getElementById(id)).value, id);
  }

  async focusedId() {
    return this.script(() => document.activeElement.id);
  }

  async screenshot(file) {
    await this.tab.screenshot({path: file});
  }
}

const KEY_NAMES = new Set(['Enter', 'Escape', 'Tab', 'ArrowDown', 'ArrowUp', 'ArrowLeft',
                           'ArrowRight', 'F1', 'Delete', 'Backspace']);

// A CSS.escape for node, enough for the pages' ids.
const CSS = {escape: (id) => id.replace(/[^\w-]/g, (c) => '\\' + c)};
