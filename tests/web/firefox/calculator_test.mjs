// The calculator page (varnelle.html) in Firefox: the window scenarios of
// tests/scenarios/window_scenarios.json, the table tests/web/scenarios_test.py plays in
// Chromium, played here with the same keys and clicks, each in a fresh run of the page; then
// random records computed inside the page against varnelle-calc --csv, as
// tests/web/results_test.py does, since the WebAssembly engine is Firefox's own. A scenario in
// a language is played in a Firefox of that language. The seed is printed; VARNELLE_WEB_SEED
// replays a run.
//   node calculator_test.mjs PAGE.html VARNELLE-CALC
import assert from 'node:assert/strict';
import {execFileSync} from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import {after, before, describe, it} from 'node:test';
import {Page, TESTS, firefox, pageArgument} from './firefox.mjs';

const PAGE = pageArgument(0);
const CALC = process.argv[3];
const READY = "typeof VarnellePage == 'object' && VarnellePage.idle";
const TABLE = JSON.parse(
  fs.readFileSync(path.join(TESTS, 'scenarios', 'window_scenarios.json'), 'utf8'));
const SCENARIOS = TABLE.scenarios;
const KEYS = {Enter: 'Enter', Escape: 'Escape', Tab: 'Tab', Down: 'ArrowDown', Up: 'ArrowUp',
              F1: 'F1'};
const SHOTS = process.env.VARNELLE_WEB_SCREENSHOTS;
const RECORDS = 2000;
const RESULTS = ['total', 'distance', 'cities'];

// The name a screen reader gives an element, as far as these pages label them.
function accessibleName(el) {
  const ids = el.getAttribute('aria-labelledby');
  if (ids)
    return ids.split(/\s+/).map((id) => document.getElementById(id).textContent).join(' ').trim();
  return (el.getAttribute('aria-label') || el.textContent).trim();
}

// The open dialogs: their ids and names, and a prompt's parts.
function openDialogs(nameOf) {
  const name = new Function('return ' + nameOf)();
  return Array.from(document.querySelectorAll('dialog[open]')).map((d) => ({
    id: d.id, role: d.getAttribute('role'), name: name(d),
    text: d.querySelector('.text') && d.querySelector('.text').textContent,
    warning: d.querySelector('.warning') && name(d.querySelector('.warning')),
    buttons: Array.from(d.querySelectorAll('.buttons button')).map((b) => b.textContent),
    okFocused: document.activeElement === d.querySelector('.buttons button'),
  }));
}

// Plays one scenario's steps on an opened page, naming the step that fails.
class Player {
  constructor(page, words) {
    this.page = page;
    this.words = words;
  }

  async play(steps) {
    for (const [number, step] of steps.entries()) {
      const [[action, argument]] = Object.entries(step);
      try {
        await this[action](argument);
      } catch (error) {
        error.message = `step ${number + 1} (${action} ${JSON.stringify(argument)}): ${error.message}`;
        throw error;
      }
    }
  }

  dialogs() {
    return this.page.script(openDialogs, accessibleName.toString());
  }

  async type([box, text]) {
    await this.page.typeInto(box, text);
  }

  async typed(text) {
    await this.page.keys(text);
  }

  async click(id) {
    await this.page.click(id);
  }

  async focus(id) {
    await this.page.script((id) => document.getElementById(id).focus(), id);
    assert.equal(await this.page.focusedId(), id);
  }

  async focused(id) {
    assert.equal(await this.page.focusedId(), id);
  }

  async key(name) {
    await this.page.keys(KEYS[name]);
  }

  async choose([list, item]) {
    await this.focus(list);
    const [names, at] = await this.page.script((id) => {
      const select = /** @type {HTMLSelectElement} */ (document.getElementById(id));
      return [Array.from(select.options).map((o) => o.text), select.selectedIndex];
    }, list);
    const to = names.indexOf(item);
    for (let n = 0; n < Math.abs(to - at); ++n)
      await this.page.keys(to > at ? 'ArrowDown' : 'ArrowUp');
    await this.selected({[list]: item});
  }

  async prompt(text) {
    const boxes = await this.dialogs();
    assert.equal(boxes.length, 1, 'one prompt');
    const [box] = boxes;
    assert.deepEqual([box.role, box.name, box.text, box.warning, box.buttons, box.okFocused],
                     ['alertdialog', 'varnelle', text, this.words.warning, [this.words.ok], true]);
    if (SHOTS && !fs.existsSync(path.join(SHOTS, 'firefox-prompt.png')))
      await this.page.screenshot(path.join(SHOTS, 'firefox-prompt.png'));
    await this.page.keys('Enter');
    assert.deepEqual(await this.dialogs(), [], 'the prompt closed');
  }

  async no_prompt() {
    assert.deepEqual(await this.dialogs(), []);
  }

  async texts(texts) {
    for (const [box, text] of Object.entries(texts))
      assert.equal(await this.page.value(box), text, box);
  }

  async selected(lists) {
    for (const [list, item] of Object.entries(lists)) {
      const shown = await this.page.script(
        (id) => {
          const s = /** @type {HTMLSelectElement} */ (document.getElementById(id));
          return s.options[s.selectedIndex].text;
        }, list);
      assert.equal(shown, item, list);
    }
  }

  async items(lists) {
    for (const [list, items] of Object.entries(lists)) {
      const shown = await this.page.script(
        (id) => Array.from(/** @type {HTMLSelectElement} */ (document.getElementById(id)).options)
          .map((o) => o.text), list);
      assert.deepEqual(shown, items, list);
    }
  }

  async checked(boxes) {
    for (const [box, checked] of Object.entries(boxes))
      assert.equal(await this.page.script(
          (id) => /** @type {HTMLInputElement} */ (document.getElementById(id)).checked, box),
        checked, box);
  }

  async selection(text) {
    assert.equal(await this.page.script(() => {
      const e = /** @type {HTMLInputElement} */ (document.activeElement);
      return e.value.substring(e.selectionStart, e.selectionEnd);
    }), text);
  }

  async caret(position) {
    assert.deepEqual(await this.page.script(() => {
      const e = /** @type {HTMLInputElement} */ (document.activeElement);
      return [e.selectionStart, e.selectionEnd];
    }), [position, position]);
  }

  async defaults(steps) {
    await this.page.click('IDC_SET_DEFAULTS');
    const dialogs = await this.dialogs();
    assert.deepEqual(dialogs.map((d) => [d.id, d.name]), [['IDD_DEFAULTS', this.words.defaults]]);
    await this.play(steps);
    assert.deepEqual(await this.dialogs(), [], 'Set Defaults closed');
  }
}

// A small, seeded generator (mulberry32), so that a failing run can be replayed.
function generator(seed) {
  let a = seed >>> 0;
  const next = () => {
    a = (a + 0x6d2b79f5) >>> 0;
    let t = a;
    t = Math.imul(t ^ (t >>> 15), t | 1);
    t ^= t + Math.imul(t ^ (t >>> 7), t | 61);
    return ((t ^ (t >>> 14)) >>> 0) / 4294967296;
  };
  return {next, int: (low, high) => low + Math.floor(next() * (high - low + 1))};
}

// Small values are where the rules turn, so half the numbers come from the low end.
function randomRecord(rng, inputs) {
  const record = {};
  for (const field of inputs) {
    let high = field.max;
    if (high > 1 && rng.next() < 0.5) high = Math.min(high, field.min + 40);
    record[field.name] = rng.int(field.min, high);
  }
  return record;
}

function desktopResults(records) {
  const names = Object.keys(records[0]);
  const text = names.join(',') + '\n' + records.map((r) => names.map((n) => r[n]).join(',') + '\n').join('');
  const [header, ...rows] = execFileSync(CALC, ['--csv'], {input: text, encoding: 'utf8'})
    .trimEnd().split('\n').map((line) => line.split(','));
  return rows.map((row) => RESULTS.map((n) => Number(row[header.indexOf(n)])));
}

describe('the calculator page in Firefox', () => {
  let browser, page;
  // A Firefox whose language is the player's (navigator.languages), started once for its
  // scenarios.
  /** @type {import('puppeteer-core').Browser[]} */
  const others = [];
  /** @type {Map<string, Page>} */
  const pages = new Map();
  const pageIn = async (language) => {
    if (!pages.has(language)) {
      const other = await firefox(undefined, language);
      others.push(other);
      pages.set(language, new Page(await other.newPage(), READY));
    }
    return pages.get(language);
  };
  before(async () => {
    browser = await firefox();
    page = new Page(await browser.newPage(), READY);
  });
  after(async () => {
    await browser?.close();
    for (const other of others) await other.close();
  });

  for (const [index, scenario] of SCENARIOS.entries()) {
    if ((scenario.only ?? 'web') !== 'web') continue;
    it(`scenario ${index}: ${scenario.name}`, async () => {
      const played = scenario.language ? await pageIn(scenario.language) : page;
      await played.open(PAGE);
      await new Player(played, TABLE.languages[scenario.language ?? 'en']).play(scenario.steps);
      if (index === 0 && SHOTS) {
        fs.mkdirSync(SHOTS, {recursive: true});
        await page.screenshot(path.join(SHOTS, 'firefox-calculator.png'));
      }
    });
  }

  it('computes as varnelle-calc on random records', async () => {
    const seed = Number(process.env.VARNELLE_WEB_SEED ?? Math.floor(Math.random() * 2 ** 32));
    console.error(`VARNELLE_WEB_SEED=${seed}`);
    const rng = generator(seed);
    await page.open(PAGE);
    const fields = await page.script(() => VarnellePage.recordFields());
    const inputs = fields.filter((f) => f.kind !== 'result');
    const names = fields.map((f) => f.name);
    // The extremes of every range first, then random records.
    const records = ['min', 'max'].map((end) => Object.fromEntries(inputs.map((f) => [f.name, f[end]])));
    for (let n = 0; n < RECORDS; ++n) records.push(randomRecord(rng, inputs));
    const rows = records.map((r) => names.map((name) => r[name] ?? 0));
    const computed = await page.script((rows) => VarnellePage.calculateRecords(rows), rows);
    const shown = computed.map((row) => RESULTS.map((n) => row[names.indexOf(n)]));
    const desktop = desktopResults(records);
    assert.equal(shown.length, desktop.length);
    const differ = records.map((r, i) => [r, shown[i], desktop[i]])
      .filter(([, a, b]) => a.join() !== b.join());
    assert.deepEqual(differ.slice(0, 5), [], `${differ.length} of ${records.length} records differ`);
  });
});
