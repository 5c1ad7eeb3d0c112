// The planner scenarios marked firefox in tests/scenarios/planner_scenarios.json, played on
// the planner page in Firefox with keys and clicks, each on a fresh page with a folder of its
// own, in its language as chosen in the page's list; tests/web/planner_scenarios_test.py plays every one in Chromium, the desktop planner
// its own (tests/qt/planner_scenarios_test.cpp).
//   node planner_scenarios.mjs PAGE.html
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import {after, before, it} from 'node:test';
import {Page, TESTS, firefox, pageArgument, temporaryFolder} from './firefox.mjs';

const PAGE = pageArgument(0);
const READY = "typeof VarnelleEmpire == 'object' && VarnelleEmpire.idle";
const TABLE = JSON.parse(fs.readFileSync(path.join(TESTS, 'scenarios', 'planner_scenarios.json'), 'utf8'));

// The keys as the core names them, as puppeteer presses them.
const KEYS = {Enter: 'Enter', Escape: 'Escape', Tab: 'Tab', Del: 'Delete', F2: 'F2', Up: 'ArrowUp',
              Down: 'ArrowDown', Left: 'ArrowLeft', Right: 'ArrowRight', Ctrl: 'Control',
              Shift: 'Shift', Alt: 'Alt'};

// The browser's save picker, as Chromium offers it (Firefox has none, and would download): it
// hands out a file of the name window.saveAs names, its bytes in window.written by name.
function installSavePicker() {
  const w = /** @type {any} */ (window);
  w.written = {};
  w.saveAs = '';
  w.showSaveFilePicker = () => {
    const name = w.saveAs;
    return Promise.resolve({name, createWritable: () => {
      const parts = [];
      return Promise.resolve({
        write: (bytes) => { parts.push(...new Uint8Array(bytes)); return Promise.resolve(); },
        close: () => { w.written[name] = parts; return Promise.resolve(); }});
    }});
  };
}

// What the page kept goes, so that the next scenario starts on a new empire.
async function forgetEarlier(page) {
  await page.script(() => new Promise((resolve) => {
    const P = /** @type {any} */ (window).VarnelleEmpire;
    if (!P) return resolve(null);
    P.table.unsaved = false; // leaving asks nothing
    sessionStorage.clear();
    // The language chosen, which the tab's history entry keeps too.
    localStorage.removeItem('varnelle-language');
    history.replaceState(null, '');
    P.db.then((db) => db.close()).catch(() => {}).then(() => {
      const request = indexedDB.deleteDatabase(P.DB);
      request.onsuccess = request.onerror = request.onblocked = () => resolve(null);
    });
  }));
}

class Player {
  constructor(page, folder) {
    this.page = page;
    this.folder = folder;
  }

  async press(name) {
    const parts = name.split('+');
    let key = parts.pop();
    if (key === '') {
      parts.pop();
      key = '+';
    }
    const keyboard = this.page.tab.keyboard;
    for (const part of parts) await keyboard.down(KEYS[part]);
    await keyboard.press(KEYS[key] || (key.length === 1 ? key.toLowerCase() : key));
    for (const part of parts.reverse()) await keyboard.up(KEYS[part]);
    await this.page.settle();
  }

  // The box, list or tick box of the city's cell, or the cell of a result; its row scrolled into the page.
  async cell(city, column) {
    const found = await this.page.script((name) => {
      const P = /** @type {any} */ (window).VarnelleEmpire;
      const n = P.table.rows.findIndex((row) => row.edit === name);
      if (n >= 0) P.rows.reveal(n);
      return n >= 0 ? P.table.rows[n].city : -1;
    }, city);
    assert.ok(found >= 0, `no city ${city}`);
    const td = `#cities-body tr[data-city="${found}"] td[data-column="${column}"]`;
    return (await this.page.tab.$(`${td} input, ${td} select`)) || this.page.tab.$(td);
  }

  async clickCell(city, column) {
    const cell = await this.cell(city, column);
    await cell.evaluate((e) => e.scrollIntoView({block: 'center', inline: 'center'}));
    await cell.click();
    await this.page.settle();
  }

  async open_sample() { await this.page.click('sample'); }

  async open(name) {
    await (await this.page.el('open-file')).uploadFile(path.join(this.folder, name));
    await this.page.settle();
  }

  async save(name) {
    await this.page.script((n) => { /** @type {any} */ (window).saveAs = n; }, name);
    await this.press('Ctrl+S');
    await this.page.tab.waitForFunction((n) => n in /** @type {any} */ (window).written, {}, name);
    await this.page.settle();
    const bytes = await this.page.script((n) => /** @type {any} */ (window).written[n], name);
    fs.writeFileSync(path.join(this.folder, name), Buffer.from(bytes));
  }

  async click(command) { await this.page.click(command); }

  async click_heading(column) {
    await (await this.page.tab.$(`#cities-head th[data-column="${column}"]`)).click();
    await this.page.settle();
  }

  async click_cell([city, column]) { await this.clickCell(city, column); }

  async type([city, column, text]) {
    await this.clickCell(city, column);
    await this.page.selectAll();
    await this.page.tab.keyboard.type(text);
    await this.page.settle();
  }

  async edit(argument) {
    await this.type(argument);
    await this.press('Enter');
  }

  async setting([column, text]) {
    await this.page.typeInto('setting-' + column, text);
    await this.press('Enter');
  }

  async key(name) { await this.press(name); }

  async typed(text) {
    await this.page.tab.keyboard.type(text);
    await this.page.settle();
  }

  async cities(count) {
    assert.equal(await this.page.script(() => /** @type {any} */ (window).VarnelleEmpire.table.rows.length), count);
  }

  async order(names) {
    assert.deepEqual(await this.page.script((n) => /** @type {any} */ (window).VarnelleEmpire.table.rows
      .slice(0, n).map((row) => row.edit), names.length), names);
  }

  async cells(cities) {
    for (const [city, cells] of Object.entries(cities)) {
      for (const [column, text] of Object.entries(cells)) {
        const cell = await this.cell(city, column);
        const shown = await cell.evaluate((e) => {
          if (e.tagName === 'TD') return e.textContent;
          if (e.tagName === 'SELECT') return /** @type {HTMLSelectElement} */ (e).selectedOptions[0].text;
          const box = /** @type {HTMLInputElement} */ (e);
          return box.type === 'checkbox' ? (box.checked ? '1' : '0') : box.value;
        });
        assert.equal(shown, text, `${city}, ${column}`);
      }
    }
  }

  // A cell [CITY, COLUMN] of the table, the map or a panel by the core's name for it.
  async focused(target) {
    const focused = await this.page.script(() => {
      const a = /** @type {HTMLElement} */ (document.activeElement);
      const P = /** @type {any} */ (window).VarnelleEmpire;
      if (a && a.dataset && a.dataset.city !== undefined && a.closest('#cities-body'))
        return [P.table.rows[P.positions[Number(a.dataset.city)]].edit, a.dataset.column];
      const panel = a && a.closest('#settings, [id^="decision-"]');
      return a && a.id === 'map' ? 'map' : panel && panel.id.replace(/^decision-/, '');
    });
    assert.deepEqual(focused, target);
  }

  async shown(id) {
    return this.page.script((i) => document.getElementById(i).textContent, id);
  }

  async status(text) { assert.equal(await this.shown('status'), text); }

  async summary(text) { assert.equal(await this.shown('summary'), text); }

  // The tip of the command's button, naming the edit; empty while it cannot be used.
  async tip(command) {
    return this.page.script((c) => {
      const button = /** @type {HTMLButtonElement} */ (document.getElementById(c));
      return button.disabled ? '' : button.title;
    }, command);
  }

  async undo(text) { assert.equal(await this.tip('undo'), text); }

  async redo(text) { assert.equal(await this.tip('redo'), text); }

  async labels(labels) {
    for (const [column, label] of Object.entries(labels)) {
      assert.equal(await this.page.script((c) => {
        const shown = document.querySelector(`label[for="setting-${c}"]`);
        return shown && shown.textContent;
      }, column), label, column);
    }
  }

  async modified(modified) {
    assert.equal(await this.page.script(() => /** @type {any} */ (window).VarnelleEmpire.table.unsaved), modified);
    assert.equal((await this.shown('file-name')).endsWith('*'), modified);
  }

  async file([name, text]) {
    assert.ok(fs.readFileSync(path.join(this.folder, name), 'utf8').includes(text), name);
  }
}

let browser, tab, page;
before(async () => {
  browser = await firefox();
  tab = await browser.newPage();
  await tab.setViewport({width: 1600, height: 1000});
});
after(async () => { await browser?.close(); });

for (const scenario of TABLE.scenarios.filter((s) => s.firefox && (s.only || 'web') === 'web')) {
  it(scenario.name, async () => {
    const folder = temporaryFolder('varnelle-scenario-');
    try {
      for (const [name, text] of Object.entries(TABLE.files || {}))
        fs.writeFileSync(path.join(folder, name), String(text));
      if (page) await forgetEarlier(page);
      page = await new Page(tab, READY).open(PAGE);
      if ((scenario.language || 'en') !== 'en') {
        // Chosen in the page's list, as a player chooses it; the page opens again in it.
        await page.script(() => { /** @type {any} */ (window).varnelleBefore = true; });
        await tab.select('#language', scenario.language);
        await tab.waitForFunction('!window.varnelleBefore && ' + READY, {timeout: 30000});
      }
      await page.script(installSavePicker);
      const player = new Player(page, folder);
      for (const [n, step] of scenario.steps.entries()) {
        const [[action, argument]] = Object.entries(step);
        try {
          await player[action](argument);
        } catch (error) {
          error.message = `step ${n + 1} ${JSON.stringify(step)}: ${error.message}`;
          throw error;
        }
      }
    } finally {
      fs.rmSync(folder, {recursive: true, force: true});
    }
  });
}
