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
    var P = VarnelleEmpire, view = this, words = P.core.panelWords();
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
      select.value = list.chosen;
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
      scroll.appendChild(table);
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
    var view = this;
    var rowOf = function(target) {
      var row = target.closest && target.closest('tbody tr');
      return row && table.contains(row) ? row : null;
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
      var rows = Array.prototype.slice.call(table.tBodies[0].rows);
      var at = rows.indexOf(row), to = null;
      if (e.key === 'ArrowDown') to = rows[at + 1];
      else if (e.key === 'ArrowUp') to = rows[at - 1];
      else if (e.key === 'Home') to = rows[0];
      else if (e.key === 'End') to = rows[rows.length - 1];
      else if (e.key === 'PageDown') to = rows[Math.min(rows.length - 1, at + 10)];
      else if (e.key === 'PageUp') to = rows[Math.max(0, at - 10)];
      else if (e.key === 'Enter') {
        e.preventDefault();
        view.activate(key);
        return;
      } else {
        return;
      }
      e.preventDefault();
      if (to) view.makeCurrent(key, to, true);
    });
  },

  makeCurrent: function(key, row, focus) {
    var view = this, table = row.closest('table');
    Array.prototype.forEach.call(table.tBodies[0].rows, function(each) {
      each.tabIndex = each === row ? 0 : -1;
      each.classList.toggle('current', each === row);
    });
    view.current[key] = Number(row.dataset.rowCity);
    var act = VarnelleEmpire.el('decision-' + key + '-act');
    // The palace's own site is no move.
    if (act) act.disabled = row.classList.contains('emphasis');
    if (focus) row.focus();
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
    var section = P.el('decision-' + key), element = P.el(section.id + '-table');
    var focused = element.contains(document.activeElement);
    P.el(section.id + '-summary').textContent = table.summary;
    element.title = table.tip;
    var head = document.createElement('thead');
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
    head.appendChild(top);
    if (grouped) head.appendChild(under);
    var body = document.createElement('tbody');
    var acting = !!view.ACTING[key], current = null;
    table.rows.forEach(function(row) {
      var tr = document.createElement('tr');
      if (row.heading) {
        var th = view.cell('th', row.heading, '');
        th.scope = 'row';
        tr.appendChild(th);
      }
      row.cells.forEach(function(text, n) {
        var td = view.cell('td', text, row.tips[n] || '', table.columns[n].number);
        if (starts[n]) td.classList.add('group-start');
        tr.appendChild(td);
      });
      if (row.emphasis) tr.classList.add('emphasis');
      if (acting) {
        tr.dataset.rowCity = row.city;
        tr.tabIndex = -1;
        if (row.city === view.current[key]) current = tr;
      }
      body.appendChild(tr);
    });
    element.replaceChildren(head, body);
    if (acting) {
      var act = P.el(section.id + '-act');
      act.hidden = !body.rows.length;
      if (!current) current = body.rows[0];
      if (current) view.makeCurrent(key, current, focused);
      else delete view.current[key];
    }
  },

  cell: function(tag, text, tip, number) {
    var cell = document.createElement(tag);
    cell.textContent = text;
    if (tip) cell.title = tip;
    if (number) cell.className = 'number';
    return cell;
  },

  render: function() {
    var P = VarnelleEmpire, view = this;
    // A panel out of sight (on a phone) waits until it is shown.
    if (!view.words || !P.el('panels-panel').offsetParent) return;
    var city = typeof P.selected === 'number' ? P.selected : -1;
    view.fill('whatIf', P.core.whatIf(city));
    var tables = P.core.panelTables();
    ['palaceSites', 'governments', 'nextBuilding'].forEach(function(key) {
      view.fill(key, tables[key]);
    });
  },
});
