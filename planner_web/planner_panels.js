// The decision panels of the planner page: Set Defaults, What If for the selected city, the
// Forbidden Palace sites, the governments and the next building. The core gives each table in
// words; this view puts them into tables. A table whose rows do something is one stop of Tab:
// the arrows move through its rows, Enter, a double-click or the button under it acts on the
// current one, and every act is one edit that the page's Undo takes back.
VarnelleEmpire.views.push({
  // The tables whose rows act, by the key of their table in the core: the row's city goes to
  // the core's function of the name given.
  ACTING: {palaceSites: 'movePalace', nextBuilding: 'addBuilding'},
  current: {}, // by table: the city of its current row
  tables: {}, // by table: what the core gave for it last
  rows: {}, // by table: its rows in the document (VirtualRows)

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
    [['whatIf', words.whatIf], ['palaceSites', words.palaceSites],
     ['governments', words.governments], ['nextBuilding', words.nextBuilding]].forEach(function(p) {
      var section = view.panel(p[0], p[1]);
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
      view.rows[p[0]] = new P.VirtualRows(table.tBodies[0], scroll, {
        make: function(index) { return view.row(p[0], index); },
        shown: function() { view.rove(p[0]); }});
      section.append(summary, scroll);
      if (view.ACTING[p[0]]) {
        view.wireRows(p[0], table);
        section.appendChild(view.button(section.id + '-act', words[view.ACTING[p[0]]],
                                        function() { view.activate(p[0]); }));
      } else {
        table.tabIndex = 0; // to scroll it by keys
      }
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

  // The rows of a table that acts: one of them current and in the Tab order.
  wireRows: function(key, table) {
    var view = this, body = table.tBodies[0];
    var rowOf = function(target) {
      var row = target.closest && target.closest('tr');
      return row && body.contains(row) ? row : null;
    };
    table.addEventListener('click', function(e) {
      var row = rowOf(e.target);
      if (row) view.makeCurrent(key, row, true);
    });
    table.addEventListener('dblclick', function(e) {
      var row = rowOf(e.target);
      if (!row) return;
      view.makeCurrent(key, row, true);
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
      if (next) view.makeCurrent(key, next, true);
    });
  },

  makeCurrent: function(key, row, focus) {
    var view = this;
    view.current[key] = Number(row.dataset.rowCity);
    view.rove(key);
    var act = /** @type {HTMLButtonElement} */ (VarnelleEmpire.el('decision-' + key + '-act'));
    // The palace's own site is no move.
    if (act) act.disabled = row.classList.contains('emphasis');
    if (focus) row.focus();
  },

  // The current row of a table that acts is the one in the Tab order; where it is not in the
  // document, the first row there is.
  rove: function(key) {
    var view = this, rows = view.rows[key].body.rows;
    if (!view.ACTING[key] || !rows.length) return;
    var current = Array.prototype.find.call(rows, function(row) {
      return Number(row.dataset.rowCity) === view.current[key];
    });
    Array.prototype.forEach.call(rows, function(row) {
      row.tabIndex = row === (current || rows[0]) ? 0 : -1;
      row.classList.toggle('current', row === current);
    });
  },

  activate: function(key) {
    var P = VarnelleEmpire, view = this, city = view.current[key];
    if (city === undefined || city < 0) return;
    P.act(function() { P.core[view.ACTING[key]](city); return ''; });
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
    var acting = !!view.ACTING[key];
    if (acting && !table.rows.some(function(row) { return row.city === view.current[key]; })) {
      if (table.rows.length) view.current[key] = table.rows[0].city;
      else delete view.current[key];
    }
    view.rows[key].reset(table.rows.length);
    if (acting) {
      var act = /** @type {HTMLButtonElement} */ (P.el(section.id + '-act'));
      var at = table.rows.findIndex(function(row) {
        return row.city === view.current[key];
      });
      act.hidden = !table.rows.length;
      act.disabled = at >= 0 && !!table.rows[at].emphasis;
      if (focused && at >= 0) view.rows[key].reveal(at).focus();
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
    if (view.ACTING[key]) {
      tr.dataset.rowCity = row.city;
      tr.tabIndex = -1;
    }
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

  // Another city selected: only the What If is about it.
  select: function() {
    var P = VarnelleEmpire;
    var city = typeof P.selected === 'number' ? P.selected : -1;
    if (this.words && this.shown()) this.fill('whatIf', JSON.parse(P.core.whatIf(city)));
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
    var city = typeof P.selected === 'number' ? P.selected : -1;
    view.fill('whatIf', JSON.parse(P.core.whatIf(city)));
    var tables = JSON.parse(P.core.panelTables());
    ['palaceSites', 'governments', 'nextBuilding'].forEach(function(key) {
      view.fill(key, tables[key]);
    });
  },
});
