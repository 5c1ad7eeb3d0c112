// The planner page (varnelle-empire.html) in Firefox, as a player uses it: an empire file
// chosen in the file box, a cell typed into, the edit undone by key and done again, and the
// empire saved by download, where varnelle-calc --empire reads back what the page showed;
// then edited again and kept across a reload.
// (tests/web/planner_page_test.py drives the rest of the page in Chromium.)
//   node planner_test.mjs PAGE.html VARNELLE-CALC
import assert from 'node:assert/strict';
import {execFileSync} from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import {after, before, it} from 'node:test';
import {Page, firefox, pageArgument, temporaryFolder} from './firefox.mjs';

const PAGE = pageArgument(0);
const CALC = process.argv[3];
const READY = "typeof VarnelleEmpire == 'object' && VarnelleEmpire.idle";
const SHOTS = process.env.VARNELLE_WEB_SCREENSHOTS;

// A blank line and a note over two lines, so that a city's line is not its row's number.
const EMPIRE =
  'name,pos_nwse,pos_nesw,seat,buildings,wltk,connected,level,map_width,map_height,' +
  'optimal,multip,commercial,shields,trade,note\n' +
  'Rome,40,44,capital,1,0,1,Problematic,100,100,16,85,0,12,20,\n' +
  '\n' +
  'Antium,44,44,,0,0,1,Problematic,100,100,16,85,0,5,9,port\n' +
  'Ostia,36,41,,0,0,1,Problematic,100,100,16,85,0,3,7,"by the\nsea"\n' +
  'Capua,47,49,fp,0,1,1,Problematic,100,100,16,85,0,8,4,\n';
const LINES = {Rome: '2', Antium: '4', Ostia: '5', Capua: '7'};

// varnelle-calc --empire over a file: its rows by name. The output is read as CSV is:
// quoted cells may hold separators, quotes and line ends; lines end in LF or CRLF.
function calcRows(file) {
  const text = execFileSync(CALC, ['--empire', file], {encoding: 'utf8'});
  const records = [[]];
  let cell = '', quoted = false;
  for (let n = 0; n < text.length; ++n) {
    const c = text[n];
    if (quoted) {
      if (c === '"' && text[n + 1] === '"') cell += c, ++n;
      else if (c === '"') quoted = false;
      else cell += c;
    } else if (c === '"') {
      quoted = true;
    } else if (c === ',') {
      records.at(-1).push(cell), cell = '';
    } else if (c === '\n' || (c === '\r' && text[n + 1] === '\n')) {
      if (c === '\r') ++n;
      records.at(-1).push(cell), cell = '';
      records.push([]);
    } else {
      cell += c;
    }
  }
  const [header, ...rows] = records.filter((r) => r.length > 1);
  return Object.fromEntries(rows.map((r) => [r[0], Object.fromEntries(header.map((h, i) => [h, r[i]]))]));
}

// Every row of the table as the player sees it: its line, and each cell's text by column.
function shownTable() {
  const rows = /** @type {NodeListOf<HTMLTableRowElement>} */ (document.querySelectorAll('#cities-body tr'));
  return Array.from(rows).map((tr) => {
    const cells = {};
    const tds = /** @type {NodeListOf<HTMLTableCellElement>} */ (tr.querySelectorAll('td[data-column]'));
    tds.forEach((td) => {
      const input = /** @type {HTMLInputElement} */ (td.querySelector('input, select'));
      cells[td.dataset.column] = !input ? {text: td.textContent, result: true}
        : {text: input.type === 'checkbox' ? (input.checked ? '1' : '0') : input.value};
    });
    return {line: tr.dataset.line, cells};
  });
}

let browser, page, files, downloads;
before(async () => {
  files = temporaryFolder('varnelle-firefox-');
  downloads = path.join(files, 'downloads');
  fs.mkdirSync(downloads);
  browser = await firefox(downloads);
  // A desktop's window, where the table has room beside the map and the panels.
  const tab = await browser.newPage();
  await tab.setViewport({width: 1600, height: 1000});
  page = await new Page(tab, READY).open(PAGE);
});
after(async () => {
  await browser?.close();
  if (files) fs.rmSync(files, {recursive: true, force: true});
});

async function table() {
  return Object.fromEntries((await page.script(shownTable)).map((row) => [row.cells.name.text, row]));
}

// The cell of a city's row, for a click.
async function cell(name, column) {
  const rows = await table();
  return page.tab.$(`#cities-body tr[data-line="${rows[name].line}"] [data-column="${column}"]` +
                    ':is(input, select)');
}

// A click on a city's cell, scrolled first to the middle of the table's view, as a player
// brings a cell out from under the names frozen at the left; the cell then has the focus
// (the table drawn again after an edit, the focus is on the same cell's new box).
async function clickCell(name, column) {
  const box = await cell(name, column);
  await box.evaluate((e) => e.scrollIntoView({block: 'center', inline: 'center'}));
  await box.click();
  await page.settle();
  const focused = await page.script(() => {
    const e = /** @type {HTMLElement} */ (document.activeElement);
    return [e.closest('tr') && e.closest('tr').dataset.line, e.dataset.column];
  });
  assert.deepEqual(focused, [(await table())[name].line, column], `${name}, ${column} focused`);
}

async function typeInto(name, column, text) {
  await clickCell(name, column);
  await page.selectAll();
  await page.keys(text, 'Enter');
}

// The result cells of the table (what the rules work out, shown as text), each beside what
// varnelle-calc writes in that column; the three results are always among them.
function compareResults(rows, calc) {
  for (const [name, row] of Object.entries(rows)) {
    const shown = Object.entries(row.cells).filter(([, cell]) => cell.result);
    assert.deepEqual(['total', 'distance', 'cities'].filter((c) => !row.cells[c]?.result), []);
    assert.deepEqual(Object.fromEntries(shown.map(([c, cell]) => [c, cell.text])),
                     Object.fromEntries(shown.map(([c]) => [c, calc[name][c]])), name);
  }
}

it('opens a file, edits, undoes and saves what varnelle-calc reads', async () => {
  const file = path.join(files, 'rome.csv');
  fs.writeFileSync(file, EMPIRE);
  await (await page.el('open-file')).uploadFile(file);
  await page.settle();
  let rows = await table();
  assert.deepEqual(Object.fromEntries(Object.entries(rows).map(([n, r]) => [n, r.line])), LINES);
  // Every result the file gives rise to is on the page, as varnelle-calc works it out.
  compareResults(rows, calcRows(file));

  const total = rows.Antium.cells.total.text;
  await typeInto('Antium', 'buildings', '3');
  rows = await table();
  assert.equal(rows.Antium.cells.buildings.text, '3');
  assert.notEqual(rows.Antium.cells.total.text, total);
  await page.chord('Control', 'z');
  rows = await table();
  assert.deepEqual([rows.Antium.cells.buildings.text, rows.Antium.cells.total.text], ['0', total]);
  await page.chord('Control', 'Shift', 'z');
  assert.equal((await table()).Antium.cells.buildings.text, '3');
  await clickCell('Capua', 'wltk');
  if (SHOTS) {
    fs.mkdirSync(SHOTS, {recursive: true});
    await page.screenshot(path.join(SHOTS, 'firefox-planner.png'));
  }

  // Saved by download (Firefox has no file pickers): the file holds the edits, and
  // varnelle-calc finds in it what the page shows.
  const shown = await table();
  await page.click('save');
  const saved = await downloaded('rome.csv');
  const rowsSaved = calcRows(saved);
  assert.equal(rowsSaved.Antium.buildings, '3');
  assert.equal(rowsSaved.Capua.wltk, '0');
  assert.equal(rowsSaved.Ostia.note, 'by the\nsea');
  compareResults(shown, rowsSaved);
  assert.ok(!(await page.script(() => VarnelleEmpire.table.unsaved)), 'saved');
  // A second save is a second download, which Firefox names anew: the page says it made a new
  // file, never that it saved rome.csv.
  await typeInto('Antium', 'buildings', '4');
  await page.click('save');
  const again = await downloaded('rome(1).csv');
  assert.equal(calcRows(again).Antium.buildings, '4');
  assert.equal(calcRows(saved).Antium.buildings, '3');
  assert.equal(await page.script(() => document.getElementById('status').textContent),
               downloadedText('rome.csv'));
});

function downloadedText(name) {
  return `Downloaded ${name} as a new file: the browser puts it in its downloads folder, under ` +
    'another name where one of that name is there already. This browser cannot save into a ' +
    'file in place.';
}

it('keeps the empire being edited across a reload', async () => {
  await typeInto('Ostia', 'buildings', '2');
  const shown = await table();
  // Leaving with changes not saved asks first: the player says to go on.
  const asked = new Promise((resolve) => page.tab.once('dialog', (dialog) => {
    resolve(dialog.type());
    dialog.accept();
  }));
  await page.tab.reload();
  assert.equal(await asked, 'beforeunload');
  await page.settle();
  assert.equal(await page.script(() => document.getElementById('status').textContent),
               'The empire from your last visit');
  assert.equal(await page.script(() => document.getElementById('file-name').textContent),
               'rome.csv *');
  assert.deepEqual(await table(), shown);
});

// The file once the browser has written it whole: it makes an empty NAME, writes NAME.part
// and then renames that over NAME.
async function downloaded(name) {
  const file = path.join(downloads, name);
  for (;;) {
    const names = fs.readdirSync(downloads);
    if (names.includes(name) && !names.some((n) => n.endsWith('.part')) && fs.statSync(file).size)
      return file;
    await new Promise((resolve) => setTimeout(resolve, 50));
  }
}
