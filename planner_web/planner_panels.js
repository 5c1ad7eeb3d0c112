// The decision panels of the planner page: Set Defaults, What If for the selected city, the
// Forbidden Palace sites, the governments and the next building. The core presents each panel
// (its table in words, which row is current and what acting on it does); this view puts them
// into tables. A table whose rows act is one stop of Tab: the arrows move through its rows,
// choosing a row selects its city everywhere, and Enter, a double-click or the button under it
// acts on the current one, each act one edit that the page's Undo takes back.
VarnelleEmpire.views.push({
  keys: [], // the panels in their order, by the core's names for them
  tables: {}, // by panel: what the core gave for it last
  rows: {}, // by panel: its rows in the document (VirtualRows)

  panel: function(key, title) {
    var section = document.createElement('section');
    section.className = 'decision';
    section.id = 'decision-' + key;
    var heading = document.createElement('h2');
    heading.id = section.id + '-title';
    heading.textContent = title;
    section.setAttribute('aria-labelledby', heading.id);
    section.appendChild(heading);
    return section;
  },

  wire: function() {
    var P = VarnelleEmpire, view = this, words = JSON.parse(P.core.panelWords());
    view.words = words;
    var defaults = view.panel('defaults', words.defaults);
    var fields = document.createElement('div');
    fields.className = 'presets';
    view.presets = words.presets.map(function(list, n) {
      var select = document.createElement('select');
      select.id = 'preset-' + n;
      list.names.forEach(function(name, index) {
        var option = document.createElement('option');
        option.value = index;
        option.textContent = name;
        select.appendChild(option);
      });
      select.value = select.dataset.chosen = list.chosen;
      var label = document.createElement('label');
      label.htmlFor = select.id;
      label.textContent = list.label;
      var field = document.createElement('div');
      field.className = 'preset';
      field.append(label, select);
      fields.appendChild(field);
      return select;
    });
    var apply = view.button('apply-defaults', words.applyDefaults, function() {
      var chosen = view.presets.map(function(select) { return Number(select.value); });
      P.act(function() { P.core.applyDefaults(chosen[0], chosen[1], chosen[2]); return ''; });
    });
    fields.appendChild(apply);
    defaults.appendChild(fields);
    var panels = [defaults];
    words.panels.forEach(function(p) {
      var section = view.panel(p.key, p.title);
      var summary = document.createElement('p');
      summary.className = 'summary';
      summary.id = section.id + '-summary';
      var scroll = document.createElement('div');
      scroll.className = 'table-scroll';
      var table = document.createElement('table');
      table.id = section.id + '-table';
      table.setAttribute('aria-describedby', summary.id);
      table.append(document.createElement('thead'), document.createElement('tbody'));
      scroll.appendChild(table);
      view.rows[p.key] = new P.VirtualRows(table.tBodies[0], scroll, {
        make: function(index) { return view.row(p.key, index); },
        shown: function() { view.rove(p.key); }});
      section.append(summary, scroll);
      view.wireRows(p.key, table);
      view.keys.push(p.key);
      panels.push(section);
    });
    P.el('panels-panel').replaceChildren.apply(P.el('panels-panel'), panels);
  },

  button: function(id, text, action) {
    var button = document.createElement('button');
    button.type = 'button';
    button.id = id;
    button.textContent = text;
    button.addEventListener('click', action);
    return button;
  },

  // Whether the panel's rows act, as the core gave it last.
  acting: function(key) {
    var shown = this.tables[key];
    return !!(shown && shown.table.act);
  },

  // The rows of a table: where they act, one of them current and in the Tab order.
  wireRows: function(key, table) {
    var view = this, body = table.tBodies[0];
    var rowOf = function(target) {
      var row = target.closest && target.closest('tr');
      return row && body.contains(row) && view.acting(key) ? row : null;
    };
    table.addEventListener('click', function(e) {
      var row = rowOf(e.target);
      if (row) view.choose(key, row);
    });
    table.addEventListener('dblclick', function(e) {
      var row = rowOf(e.target);
      if (!row) return;
      view.choose(key, row);
      view.activate(key);
    });
    table.addEventListener('keydown', function(e) {
      var row = rowOf(e.target);
      if (!row || e.altKey || e.ctrlKey || e.metaKey) return;
      var at = Number(row.dataset.index), last = view.rows[key].count - 1, to = null;
      if (e.key === 'ArrowDown') to = at + 1;
      else if (e.key === 'ArrowUp') to = at - 1;
      else if (e.key === 'Home') to = 0;
      else if (e.key === 'End') to = last;
      else if (e.key === 'PageDown') to = Math.min(last, at + 10);
      else if (e.key === 'PageUp') to = Math.max(0, at - 10);
      else if (e.key === 'Enter') {
        e.preventDefault();
        view.activate(key);
        return;
      } else {
        return;
      }
      e.preventDefault();
      var next = view.rows[key].reveal(to);
      if (next) view.choose(key, next);
    });
  },

  // A row the player chose becomes the core's current row, and its city the selected one.
  choose: function(key, row) {
    var P = VarnelleEmpire, view = this, index = Number(row.dataset.index);
    var city = P.core.choosePanelRow(key, index);
    view.tables[key].table.current = index;
    view.rove(key);
    view.enableAct(key);
    row.focus();
    if (city >= 0) P.select(city, true);
  },

  // The button acts on the current row, where that would change something (the palace's own
  // site is no move).
  enableAct: function(key) {
    var act = /** @type {HTMLButtonElement} */ (VarnelleEmpire.el('decision-' + key + '-act'));
    if (!act) return;
    var table = this.tables[key].table, row = table.rows[table.current];
    act.hidden = !table.rows.length;
    act.disabled = !(row && row.acts);
  },

  // The current row of a table that acts is the one in the Tab order; where it is not in the
  // document, the first row there is.
  rove: function(key) {
    var view = this, rows = view.rows[key].body.rows;
    if (!view.acting(key) || !rows.length) return;
    var at = view.tables[key].table.current;
    var current = Array.prototype.find.call(rows, function(row) {
      return Number(row.dataset.index) === at;
    });
    Array.prototype.forEach.call(rows, function(row) {
      row.tabIndex = row === (current || rows[0]) ? 0 : -1;
      row.classList.toggle('current', row === current);
    });
  },

  activate: function(key) {
    var P = VarnelleEmpire;
    P.act(function() { P.core.actOnPanel(key); return ''; });
  },

  // A table in the core's words: a heading row (with a row of groups over it where columns
  // share one), then the rows, each maybe headed by its own name.
  fill: function(key, table) {
    var view = this, P = VarnelleEmpire;
    var section = P.el('decision-' + key);
    var element = /** @type {HTMLTableElement} */ (P.el(section.id + '-table'));
    var focused = element.contains(document.activeElement);
    P.el(section.id + '-summary').textContent = table.summary;
    element.title = table.tip;
    var grouped = table.columns.some(function(c) { return c.group; });
    var top = document.createElement('tr'), under = document.createElement('tr');
    var corner = view.cell('th', table.rowHeading, '');
    corner.scope = 'col';
    if (table.rowHeading || grouped) {
      if (grouped) corner.rowSpan = 2;
      top.appendChild(corner);
    }
    // Where a group begins, a rule down the table sets it apart from the one before.
    var starts = table.columns.map(function(c, n) {
      return grouped && n > 0 && table.columns[n - 1].group !== c.group;
    });
    table.columns.forEach(function(c, n) {
      var th = view.cell('th', grouped ? c.part : c.heading, c.tip, c.number);
      th.scope = 'col';
      if (grouped) th.setAttribute('aria-label', c.heading);
      if (starts[n]) th.classList.add('group-start');
      (grouped ? under : top).appendChild(th);
      if (grouped && (n === 0 || starts[n])) {
        var span = table.columns.filter(function(o) { return o.group === c.group; }).length;
        var group = view.cell('th', c.group, '');
        group.scope = 'colgroup';
        group.colSpan = span;
        group.className = starts[n] ? 'group group-start' : 'group';
        top.appendChild(group);
      }
    });
    element.tHead.replaceChildren(top);
    if (grouped) element.tHead.appendChild(under);
    view.tables[key] = {table: table, starts: starts};
    var acting = !!table.act;
    // A table whose rows do nothing is one stop of Tab itself, to scroll it by keys.
    if (acting) element.removeAttribute('tabindex');
    else element.tabIndex = 0;
    if (acting && !P.el(section.id + '-act'))
      section.appendChild(view.button(section.id + '-act', table.act,
                                      function() { view.activate(key); }));
    view.rows[key].reset(table.rows.length);
    if (acting) {
      view.enableAct(key);
      if (focused && table.current >= 0) view.rows[key].reveal(table.current).focus();
    }
  },

  // The row of the index given of a table, made when it comes into sight.
  row: function(key, index) {
    var view = this, shown = view.tables[key], row = shown.table.rows[index];
    var tr = document.createElement('tr');
    tr.dataset.index = index;
    if (row.heading) {
      var th = view.cell('th', row.heading, '');
      th.scope = 'row';
      tr.appendChild(th);
    }
    row.cells.forEach(function(text, n) {
      var td = view.cell('td', text, row.tips[n] || '', shown.table.columns[n].number);
      if (shown.starts[n]) td.classList.add('group-start');
      tr.appendChild(td);
    });
    if (row.emphasis) tr.classList.add('emphasis');
    if (shown.table.act) tr.tabIndex = -1;
    return tr;
  },

  cell: function(tag, text, tip, number) {
    var cell = document.createElement(tag);
    cell.textContent = text;
    if (tip) cell.title = tip;
    if (number) cell.className = 'number';
    return cell;
  },

  // Whether the panels are on screen (a phone shows one part of the page at a time): asked of
  // the style alone, for the page is not laid out yet when the views are drawn.
  shown: function() {
    return getComputedStyle(VarnelleEmpire.el('panels-panel')).display !== 'none';
  },

  // The panel's table as the core presents it, the What If about the selected city.
  tableOf: function(key) {
    var P = VarnelleEmpire;
    return JSON.parse(P.core.panelTable(key, typeof P.selected === 'number' ? P.selected : -1));
  },

  // Another city selected: only the What If is about it.
  select: function() {
    if (this.words && this.shown()) this.fill('whatIf', this.tableOf('whatIf'));
  },

  render: function() {
    var P = VarnelleEmpire, view = this;
    // Another empire starts the Set Defaults lists from their first choices again.
    var documents = P.core.panelDocuments();
    if (view.presets && documents !== view.documents) {
      view.presets.forEach(function(select) { select.value = select.dataset.chosen; });
      view.documents = documents;
    }
    // A panel out of sight (on a phone) waits until it is shown.
    if (!view.words || !this.shown()) return;
    view.keys.forEach(function(key) { view.fill(key, view.tableOf(key)); });
  },
});
