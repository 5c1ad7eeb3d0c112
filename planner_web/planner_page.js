// The planner page's view: it shows what the core says (the table, the map, the texts) and
// hands it what the player does. It knows no rule, column or message of its own: after each
// action it asks the core for the table anew.
var VarnelleEmpire = {
  /** @type {EmpireCore} */
  core: null,
  texts: {},
  table: null,
  // Nothing is being read, written or drawn: tests wait for this. An action is drawn once the
  // frame after it is laid out, for a view may follow the layout (the map its area's size).
  idle: false,
  working: 0, // files being read or written
  framed: true, // the frame after the last action has been laid out
  actions: 0, // actions drawn so far
  // The parts of the page that keep their own script (the map, the panels): each may have
  // wire(), called once at the start, render(), called after every action, and select(),
  // called when another city is selected (render() where it has none). A view that measures
  // the page's layout says so (measures: true) and is drawn after the others, which may
  // change it: the page is then laid out once, not once for it and again for them.
  views: [],
  starting: false, // the start's update: the empire shown is the one kept (or a new one)

  renderViews: function() {
    var views = VarnelleEmpire.views;
    views.forEach(function(view) { if (view.render && !view.measures) view.render(); });
    views.forEach(function(view) { if (view.render && view.measures) view.render(); });
  },
  // The selected city, by index, or -1 for none: the table sets it on a row's focus, the map
  // on a click; whoever sets it renders the views again.
  selected: -1,
  saidAt: -1, // how often the empire had changed when the status line last spoke
  // Where the open empire's file is, where the browser gives a handle to it: Save writes there.
  handle: null,
  // The cell of the table that Tab comes back to: the table is one stop, its arrows move within.
  current: {city: '0', column: ''},
  // The table's rows in the document: those in sight and a few round them (VirtualRows).
  rows: null,
  template: null, // the table's empty row, copied for each city's

  el: function(id) { return document.getElementById(id); },

  /** @param {EmpireCore} core */
  start: function(core) {
    var P = VarnelleEmpire;
    document.documentElement.classList.remove('starting');
    P.core = P.wellFormedCalls(core);
    P.useLanguage(P.core.useLanguages(VarnelleLanguage.preferred().join('\n')));
    P.texts = JSON.parse(core.texts());
    document.title = P.texts.title;
    var texts = /** @type {NodeListOf<HTMLElement>} */ (document.querySelectorAll('[data-text]'));
    texts.forEach(function(el) {
      el.textContent = P.texts[el.dataset.text];
    });
    var scroller = /** @type {HTMLElement} */ (P.el('cities').parentNode);
    scroller.tabIndex = -1; // the focus goes here from a row scrolled away, and keys scroll on
    P.rows = new P.VirtualRows(P.el('cities-body'), scroller, {
      make: P.row, fill: P.fill, leave: P.onRowLeave, shown: function() { P.rove(P.current); }, fixed: true});
    P.wire();
    P.views.forEach(function(view) { if (view.wire) view.wire(); });
    P.show('cities', false); // update() draws every view, once
    P.starting = true;
    P.update();
    P.starting = false;
    P.framed = true; // the map was drawn at the size laid out for it
    P.settle();
    P.startKeeping();
  },

  unsettled: true, // the language remembered is still to be read: the page may open again

  // What the core chose (its code, the list's label, then each language as code, tab, name):
  // the page's language, and a list to choose another, remembered, which opens the page again.
  useLanguage: function(chosen) {
    var P = VarnelleEmpire, lines = chosen.split('\n'), code = lines[0];
    var choices = lines.slice(2).map(function(line) { return line.split('\t'); });
    document.documentElement.lang = code;
    var label = document.createElement('label');
    label.className = 'language';
    label.appendChild(document.createTextNode(lines[1] + ' '));
    var list = document.createElement('select');
    list.id = 'language';
    choices.forEach(function(choice) {
      var option = new Option(choice[1], choice[0]);
      option.lang = choice[0];
      list.add(option);
    });
    list.value = code;
    label.appendChild(list);
    P.el('calculator').before(label); // the link stays the last stop before the table
    list.addEventListener('change', function() {
      VarnelleLanguage.remember(list.value);
      P.reopen(list.value);
    });
    VarnelleLanguage.whenShown(function() { P.checkRemembered(code, choices); });
  },

  // Once the page is shown: the language chosen on either page and remembered; the page opens
  // again in it where it is not the one in use, the empire coming back as kept for a reload.
  checkRemembered: function(code, choices) {
    var P = VarnelleEmpire;
    var chosen = VarnelleLanguage.remembered(choices.map(function(choice) { return choice[0]; }));
    if (chosen !== null && chosen !== code) {
      P.reopen(chosen);
      return;
    }
    P.unsettled = false;
    P.settle();
  },

  reopen: function(code) {
    VarnelleEmpire.unsettled = true;
    VarnelleEmpire.settle();
    VarnelleLanguage.reopen({language: code});
  },

  // The core's calls, each handed its texts well-formed. The bindings turn a text into UTF-8
  // by code points, and a lone surrogate there takes the character after it with it (ab, a
  // lone half, cd became "ab" and one character of another plane, then "d"): every text the
  // script gives the core, typed, a file's name or kept, passes here, each lone half of a
  // pair becoming U+FFFD as the browser's own encoder makes it.
  LONE_HALF: /[\uD800-\uDBFF](?![\uDC00-\uDFFF])|(?<![\uD800-\uDBFF])[\uDC00-\uDFFF]/g,
  /** @param {EmpireCore} core */
  wellFormedCalls: function(core) {
    var P = VarnelleEmpire, calls = new Map();
    var wellFormed = function(value) {
      return typeof value === 'string' ? value.replace(P.LONE_HALF, '\uFFFD') : value;
    };
    return new Proxy(core, {
      get: function(target, name) {
        var value = target[name];
        if (typeof value !== 'function') return value;
        if (!calls.has(name)) {
          calls.set(name, function() {
            return value.apply(target, Array.prototype.map.call(arguments, wellFormed));
          });
        }
        return calls.get(name);
      },
    });
  },

  settle: function() {
    var P = VarnelleEmpire;
    P.idle = P.working === 0 && P.framed && !P.unsettled;
  },

  // Files being read or written: one more (+1) or one less (-1).
  work: function(change) {
    VarnelleEmpire.working += change;
    VarnelleEmpire.settle();
  },

  // A file's bytes into the core's inbox, for the call that follows to read.
  hand: function(bytes) {
    VarnelleEmpire.core.inbox(bytes.length).set(bytes);
  },

  // Keeping the empire for a reload: each tab keeps its own in the browser's IndexedDB, under
  // an id that the tab's sessionStorage holds (a reload keeps it, a new tab has none). Its
  // record is two parts: the kept file (the bytes of the file last opened or saved), written
  // when another is opened or saved, and after every action the core's state of the empire,
  // whose size grows with the cities only. A tab holds a lock named by its id while it lives,
  // which tells a duplicated tab (same id) and the other tabs which records are in use.
  DB: 'varnelle-empire',
  OLD_STORE: 'varnelle-empire', // where an earlier version kept its one empire (localStorage)
  TAB: 'varnelle-empire-tab', // in sessionStorage: this tab's id
  LOCK: 'varnelle-empire-tab ', // and the id
  tab: '',
  db: null, // the database, once opened (a promise)
  writes: null, // what is read or written, in order (a promise)
  keeping: true, // false once a write has failed, until another empire is begun
  keptFile: null, // the kept file still to write, with the next state
  copyOf: '', // the record of a closed tab this tab opened on and has not written since
  pending: null, // the state the queued write takes, the latest
  lastState: null, // the state last written
  migrated: false, // the empire on screen came from an earlier version's storage
  begun: 0, // empires begun so far: a write that fails speaks only of the one on screen

  // Opens the database and takes this tab's id; then the empire this tab kept (a reload), or
  // one an earlier version kept, or the newest a closed tab kept, is on screen; nothing where
  // there is none. The script waits (idle false) until it is.
  startKeeping: function() {
    var P = VarnelleEmpire;
    P.db = P.openStore();
    P.db.catch(function() {});
    P.keptFile = new Uint8Array(0); // the new empire's, until another is on screen
    P.work(1);
    P.writes = P.claimTab().then(function() {
      return P.transact('readonly', function(states, files, out) {
        P.fetch(states, P.tab, out, 'state');
        P.fetch(files, P.tab, out, 'file');
      });
    }).then(function(own) {
      if (P.restoreRecord(own.state, own.file)) {
        P.keptFile = null; // in the store already
        return true;
      }
      // This tab's own empire was not kept (or cannot be read): none other takes its place.
      if (own.state) return false;
      return P.migrate() || P.offer();
    }, function() { return P.migrate(); }).then(function(restored) {
      if (!restored) return;
      P.begin(null);
      P.starting = true;
      P.update();
      P.starting = false;
      P.say(P.texts.restored, false);
      if (P.migrated) P.keep();
    }).catch(function() {}).finally(function() { P.work(-1); });
  },

  openStore: function() {
    var P = VarnelleEmpire;
    return new Promise(function(resolve, reject) {
      if (!window.indexedDB) throw new Error(P.texts.noStorage);
      var request = indexedDB.open(P.DB, 1);
      request.onupgradeneeded = function() {
        request.result.createObjectStore('states', {keyPath: 'tab'});
        request.result.createObjectStore('files', {keyPath: 'tab'});
      };
      request.onsuccess = function() {
        // Another page deleting the database (or a later version's) waits for none of ours.
        request.result.onversionchange = function() { request.result.close(); };
        resolve(request.result);
      };
      request.onerror = function() { reject(request.error); };
    });
  },

  // One transaction over both stores, given to work with an object it may fill; resolves to
  // that object once the transaction has completed.
  transact: function(mode, work) {
    return VarnelleEmpire.db.then(function(db) {
      return new Promise(function(resolve, reject) {
        var tx = db.transaction(['states', 'files'], mode), out = {};
        tx.oncomplete = function() { resolve(out); };
        tx.onabort = function() { reject(tx.error || new Error('abort')); };
        try {
          work(tx.objectStore('states'), tx.objectStore('files'), out);
          // Nothing more to ask: the browser may finish the write even if the page goes.
          if (mode === 'readwrite' && tx.commit) tx.commit();
        } catch (error) { // a value refused at once: nothing of the transaction is written
          tx.abort();
          reject(error);
        }
      });
    });
  },

  fetch: function(store, key, out, name) {
    store.get(key).onsuccess = function(e) { out[name] = e.target.result; };
  },

  // This tab's id: the one its sessionStorage holds, unless another tab that lives holds it
  // (a duplicated tab starts with a copy of its original's sessionStorage); then a new one.
  claimTab: function() {
    var P = VarnelleEmpire, id = null;
    var fresh = function() { return Date.now().toString(36) + Math.random().toString(36).slice(2); };
    try { id = sessionStorage.getItem(P.TAB); } catch (e) { id = null; }
    var hold = function(name, signal) {
      return new Promise(function(resolve) {
        navigator.locks.request(P.LOCK + name, signal ? {signal: signal} : {}, function() {
          resolve(true);
          return new Promise(function() {}); // held as long as the page lives
        }).catch(function() { resolve(false); });
      });
    };
    var claimed, tab = fresh();
    if (!navigator.locks) {
      claimed = Promise.resolve(id || tab);
    } else if (!id) {
      claimed = hold(tab).then(function() { return tab; });
    } else {
      // The page this one reloads lets go of the lock as it goes: wait for it a while.
      var controller = new AbortController();
      var timer = setTimeout(function() { controller.abort(); }, 1000);
      claimed = hold(id, controller.signal).then(function(held) {
        clearTimeout(timer);
        return held ? id : hold(tab).then(function() { return tab; });
      });
    }
    return claimed.then(function(claim) {
      P.tab = claim;
      try { sessionStorage.setItem(P.TAB, claim); } catch (e) { /* kept for this page only */ }
    });
  },

  // The ids of the tabs that live, or null where the browser cannot tell.
  ownedTabs: function() {
    var P = VarnelleEmpire;
    if (!navigator.locks || !navigator.locks.query) return Promise.resolve(null);
    return navigator.locks.query().then(function(locks) {
      return locks.held.concat(locks.pending).map(function(lock) { return lock.name; })
        .filter(function(name) { return name.indexOf(P.LOCK) === 0; })
        .map(function(name) { return name.slice(P.LOCK.length); });
    }, function() { return null; });
  },

  // The empire of a record, if it is one (another version of the page, or a hand, may have
  // left anything).
  restoreRecord: function(state, file) {
    var P = VarnelleEmpire;
    if (!state || !file || !(state.state instanceof ArrayBuffer) || !(file.file instanceof ArrayBuffer))
      return false;
    P.hand(new Uint8Array(file.file));
    return P.core.restoreKept(new Uint8Array(state.state));
  },

  // The empire an earlier version kept in localStorage, read once into this tab's record (the
  // old one goes once that is written); what it cannot read goes at once.
  migrate: function() {
    var P = VarnelleEmpire, kept = null, text = null;
    try { text = localStorage.getItem(P.OLD_STORE); } catch (e) { text = null; }
    if (text === null) return false;
    try { kept = JSON.parse(text); } catch (e) { kept = null; }
    if (kept && typeof kept.file === 'string' && typeof kept.fileName === 'string' &&
        Array.isArray(kept.lines)) {
      var bytes = new TextEncoder().encode(kept.file);
      P.hand(bytes);
      if (P.core.restore(kept.fileName, kept.lines, !!kept.unsaved)) {
        P.keptFile = bytes;
        P.migrated = true;
        return true;
      }
    }
    try { localStorage.removeItem(P.OLD_STORE); } catch (e) { /* nothing to drop */ }
    return false;
  },

  // A new tab: a copy of the newest empire no tab that lives owns, its record untouched (it
  // goes once this tab has written its own, continuing its work, but stays where this tab
  // begins another empire). Records of closed tabs with nothing unsaved, but the newest, go,
  // and so do those of the tabs whose empire could not be kept.
  offer: function() {
    var P = VarnelleEmpire, owned = null;
    return P.ownedTabs().then(function(tabs) {
      owned = tabs;
      return P.transact('readonly', function(states, files, out) {
        states.getAll().onsuccess = function(e) { out.states = e.target.result; };
      });
    }).then(function(out) {
      var free = out.states.filter(function(record) {
        return record && typeof record.time === 'number' && record.tab !== P.tab &&
               !(owned && owned.indexOf(record.tab) >= 0);
      }).sort(function(a, b) { return b.time - a.time; });
      var newest = free.filter(function(record) { return record.state instanceof ArrayBuffer; })[0];
      if (owned) {
        var gone = free.filter(function(record) {
          return record !== newest && !(record.unsaved && record.state instanceof ArrayBuffer);
        });
        if (gone.length) P.queue(function() { return P.forget(gone.map(function(r) { return r.tab; })); });
      }
      if (!newest) return false;
      return P.transact('readonly', function(states, files, out) {
        P.fetch(files, newest.tab, out, 'file');
      }).then(function(out) {
        if (!P.restoreRecord(newest, out.file)) return false;
        P.keptFile = new Uint8Array(out.file.file);
        P.copyOf = newest.tab;
        return true;
      });
    });
  },

  // Takes the records of the tabs named out of the store.
  forget: function(tabs) {
    return VarnelleEmpire.transact('readwrite', function(states, files) {
      tabs.forEach(function(tab) { states.delete(tab); files.delete(tab); });
    });
  },

  // Reads and writes of the store one after another; the page is not idle until they are done.
  queue: function(task) {
    var P = VarnelleEmpire;
    P.work(1);
    P.writes = P.writes.then(task).catch(function() {}).finally(function() { P.work(-1); });
  },

  // Another empire is begun (opened, new, the sample, saved): its kept file, written with the
  // next state. replaced: the empire on screen is gone, rather than saved.
  rebase: function(bytes, replaced) {
    var P = VarnelleEmpire;
    P.keptFile = bytes;
    P.keeping = true;
    ++P.begun;
    if (replaced) P.copyOf = '';
  },

  // After every action: the empire's state kept, and the kept file where it is new. A write
  // waiting in the queue takes the latest state, so writes never pile up behind a slow one.
  keep: function() {
    var P = VarnelleEmpire;
    if (!P.keeping) return;
    var state = P.core.keptState().slice();
    var last = P.lastState;
    if (!P.keptFile && !P.pending && last && last.length === state.length &&
        state.every(function(b, i) { return b === last[i]; }))
      return;
    var waiting = P.pending !== null;
    P.pending = {state: state, unsaved: P.table.unsaved};
    if (waiting) return;
    P.queue(function() {
      var pending = P.pending, file = P.keptFile, copyOf = P.copyOf, begun = P.begun;
      P.pending = null;
      P.keptFile = null;
      P.copyOf = '';
      if (!P.keeping) return null;
      return (copyOf ? P.ownedTabs() : Promise.resolve(null)).then(function(owned) {
        return P.transact('readwrite', function(states, files) {
          states.put({tab: P.tab, time: Date.now(), unsaved: pending.unsaved,
                      state: pending.state.buffer});
          if (file) files.put({tab: P.tab, file: file.buffer});
          if (copyOf && owned && owned.indexOf(copyOf) < 0) {
            states.delete(copyOf);
            files.delete(copyOf);
          }
        });
      }).then(function() {
        P.lastState = pending.state;
        if (!P.migrated) return;
        P.migrated = false;
        try { localStorage.removeItem(P.OLD_STORE); } catch (e) { /* gone already */ }
      }, function(error) {
        // Whatever this tab kept before is not this empire: it must not come back as the
        // last visit.
        P.lastState = null;
        if (begun === P.begun) {
          P.keeping = false;
          var why = error && error.name === 'QuotaExceededError' ? P.texts.storageFull
                    : (error && error.message) || String(error);
          P.say(P.texts.notKept.replace('%1', function() { return why; }), true);
        }
        return P.transact('readwrite', function(states, files) {
          files.delete(P.tab);
          states.put({tab: P.tab, time: Date.now(), unsaved: false, state: null}); // no empire
        }).catch(function() { return P.forget([P.tab]); });
      });
    });
  },

  say: function(text, refused) {
    var status = VarnelleEmpire.el('status');
    status.textContent = text;
    status.classList.toggle('refused', !!refused);
    status.setAttribute('role', refused ? 'alert' : 'status');
    // The empire as it stands now, which a drag may have changed since the table was read.
    VarnelleEmpire.saidAt = VarnelleEmpire.core ? VarnelleEmpire.core.changeCount() : -1;
  },

  // After every action: the table and the map again, and the empire kept for a reload.
  update: function() {
    var P = VarnelleEmpire;
    var focus = P.focusedCell(), focusedId = document.activeElement && document.activeElement.id;
    var before = P.table;
    P.table = JSON.parse(P.core.table());
    // What the status line said of the empire (restored, opened, refused) is over once the
    // empire changes, as on the desktop.
    if (P.saidAt >= 0 && P.saidAt !== P.table.changes) P.say('', false);
    // The rows come in the sort's order: by city, the row that shows it.
    P.positions = [];
    P.table.rows.forEach(function(row, n) { P.positions[row.city] = n; });
    var action = ++P.actions;
    P.framed = false;
    requestAnimationFrame(function() {
      setTimeout(function() {
        if (action !== P.actions) return;
        P.framed = true;
        P.settle();
      }, 0);
    });
    P.settle();
    if (P.selected >= P.table.rows.length) P.selected = -1;
    P.renderTable();
    if (focus) focus = P.followCity(before, focus);
    if (focus && focus.moved) P.rows.reveal(P.positions[Number(focus.city)]);
    P.renderSettings();
    if (focusedId && P.el(focusedId) && P.el(focusedId) !== document.activeElement)
      P.el(focusedId).focus();
    P.renderButtons();
    P.renderViews();
    if (!P.starting) P.keep();
    // The focus put back where it was selects nothing: a view may have selected another city.
    // Moved to the row beside a city gone, it selects that row's city, as the desktop's does.
    P.refocusing = !(focus && focus.moved);
    if (focus) P.refocus(focus);
    P.refocusing = false;
  },

  // The focused cell's city after an action, which may have added or taken away one city: the
  // same city where it is still there (numbered anew past the one added or gone), else the
  // city of the row above it (or now in its place, where it was the first), in the same
  // column, as the desktop's table moves its current cell.
  followCity: function(before, focus) {
    var P = VarnelleEmpire, t = P.table;
    if (!before || Math.abs(before.rows.length - t.rows.length) !== 1) return focus;
    var byCity = function(table) {
      var cities = [];
      table.rows.forEach(function(row) { cities[row.city] = row; });
      return cities;
    };
    var was = byCity(before), now = byCity(t), city = Number(focus.city), k = 0;
    while (k < was.length && k < now.length && was[k].line === now[k].line &&
           was[k].edit === now[k].edit)
      ++k;
    var at = function(n) { return {city: String(n), column: focus.column}; };
    if (t.rows.length > before.rows.length) return city >= k ? at(city + 1) : focus;
    if (city !== k) return city > k ? at(city - 1) : focus;
    if (!t.rows.length) return null;
    var n = before.rows.findIndex(function(row) { return row.city === city; });
    var beside = at(t.rows[Math.min(Math.max(n - 1, 0), t.rows.length - 1)].city);
    beside.moved = true;
    return beside;
  },

  act: function(action) {
    var P = VarnelleEmpire;
    var refusal = action();
    P.update();
    if (refusal) P.say(refusal, true);
    else if (refusal === '') P.say('', false);
  },

  renderButtons: function() {
    var P = VarnelleEmpire, t = P.table;
    P.commandList().forEach(function(action) {
      if (action.key === 'undo' || action.key === 'redo' || action.key === 'save')
        /** @type {HTMLButtonElement} */ (P.el(action.key)).disabled = !action.enabled;
    });
    P.el('undo').title = t.undoTitle;
    P.el('redo').title = t.redoTitle;
    P.el('file-name').textContent = t.shownFileName + (t.unsaved ? ' *' : '');
    P.el('problem').textContent = t.problem;
    P.el('problem').hidden = !t.problem;
    P.el('summary').textContent = t.summary;
  },

  renderTable: function() {
    var P = VarnelleEmpire, t = P.table;
    // The headings again only where the columns have changed: the table's columns are then
    // laid out anew.
    var columns = JSON.stringify(t.columns), anew = columns !== P.columns;
    if (anew) {
      P.columns = columns;
      P.renderHead();
      P.makeTemplate();
      P.rows.thaw();
    }
    P.markSort();
    P.rows.reset(t.rows.length, anew);
  },

  // The heading the rows are sorted by says so, and which way round.
  markSort: function() {
    var P = VarnelleEmpire, t = P.table;
    var headings = /** @type {NodeListOf<HTMLElement>} */ (
      P.el('cities-head').querySelectorAll('th[data-column]'));
    headings.forEach(function(th) {
      var sorted = th.dataset.column === t.sortColumn ? t.sortOrder : 'none';
      if (th.getAttribute('aria-sort') !== sorted) th.setAttribute('aria-sort', sorted);
    });
  },

  // A click on a heading, or Enter or Space on the heading with the focus, sorts the rows by
  // its column (the core says which way round).
  onHeadingClick: function(e) {
    var th = e.target.closest && e.target.closest('th[data-column]');
    if (!th) return;
    VarnelleEmpire.act(function() { VarnelleEmpire.core.sortBy(th.dataset.column); });
  },

  // The headings by the keys: Left and Right go along them, Down back to the first row.
  onHeadingKey: function(e) {
    var P = VarnelleEmpire, th = e.target;
    if (e.altKey || e.ctrlKey || e.metaKey || !th.matches || !th.matches('th[data-column]')) return;
    if (e.key === 'Enter' || e.key === ' ') {
      e.preventDefault();
      P.onHeadingClick(e);
    } else if (e.key === 'ArrowLeft' || e.key === 'ArrowRight') {
      e.preventDefault();
      var next = e.key === 'ArrowLeft' ? th.previousElementSibling : th.nextElementSibling;
      if (next && next.dataset.column) next.focus();
    } else if (e.key === 'ArrowDown' && P.table.rows.length) {
      e.preventDefault();
      var row = P.rows.reveal(0), cells = P.entryCells(row);
      (cells.find(function(c) { return c.dataset.column === th.dataset.column; }) || cells[0]).focus();
    }
  },

  // The cells of a row that take an entry, in order.
  entryCells: function(row) {
    return Array.prototype.filter.call(row.querySelectorAll('input, select'),
                                       function(c) { return !!c.dataset.column; });
  },

  // Whether a cell is being edited: typed into since it showed its value, or opened by F2.
  editing: null,
  isEditing: function(cell) {
    return cell.type === 'text' &&
        (cell.value !== cell.dataset.value || VarnelleEmpire.editing === cell);
  },

  // As in a spreadsheet, from a cell just edited: down or up a row in its column, or across
  // to the next cell that takes an entry (on into the next row, back into the one before);
  // nothing moves past the table's ends. The cell reached shows its value whole, to be typed over.
  moveFrom: function(from, down, across) {
    var P = VarnelleEmpire, n = P.positions[from.city];
    var row = n === undefined ? null : P.rows.reveal(n);
    if (!row) return;
    var cells = P.entryCells(row);
    var at = cells.findIndex(function(c) { return c.dataset.column === from.column; });
    var next = cells[at];
    if (down) {
      var other = P.rows.reveal(n + down);
      if (other) next = P.entryCells(other)[at] || next;
    } else if (cells[at + across]) {
      next = cells[at + across];
    } else {
      var beside = P.rows.reveal(n + across);
      var those = beside ? P.entryCells(beside) : [];
      if (those.length) next = those[across > 0 ? 0 : those.length - 1];
    }
    if (!next) return;
    next.focus();
    if (next.type === 'text') next.select();
  },

  renderHead: function() {
    var P = VarnelleEmpire, t = P.table;
    var head = document.createElement('tr');
    t.columns.forEach(function(c) {
      var th = document.createElement('th');
      th.scope = 'col';
      th.textContent = c.heading;
      th.title = c.tip;
      th.dataset.column = c.column;
      th.tabIndex = -1; // Up from the first row reaches it: a Tab into the table finds the rows
      if (c.kind === 'result') th.className = 'result';
      head.appendChild(th);
    });
    head.appendChild(document.createElement('th'));
    P.el('cities-head').replaceChildren(head);
  },

  // The nth row, made when it comes into sight: a copy of the table's empty row with its
  // city's values written in.
  row: function(n) {
    var P = VarnelleEmpire;
    return P.fill(P.template.cloneNode(true), n);
  },

  // The values of the nth row's city written into a row: only those that differ, so that a
  // row kept shows the table as it is now and only what changed is laid out again.
  fill: function(tr, n) {
    var P = VarnelleEmpire, t = P.table, row = t.rows[n], city = row.city;
    var set = function(element, name, value) {
      if (element[name] !== value) element[name] = value;
    };
    set(tr.dataset, 'line', String(row.line));
    set(tr.dataset, 'city', String(city));
    tr.classList.toggle('selected', city === P.selected);
    var cells = tr.cells, label = row.name + ', ';
    t.columns.forEach(function(column, n) {
      var shown = cells[n].firstChild, text = row.cells[n];
      if (column.kind === 'result') {
        set(shown, 'textContent', text);
        return;
      }
      if (column.kind === 'flag') {
        set(shown, 'checked', text === '1');
      } else if (column.kind === 'text') {
        // The name as shown; the box being typed into holds the name itself (see onNameFocus).
        set(shown.dataset, 'shown', text);
        set(shown.dataset, 'whole', row.whole);
        set(shown, 'value', shown === document.activeElement ? row.edit : text);
      } else {
        set(shown, 'value', text);
      }
      // What the box holds as shown (a text box drops line ends), so that only typing edits.
      set(shown.dataset, 'value', column.kind === 'flag' ? text : shown.value);
      set(shown.dataset, 'city', String(city));
      if (shown.getAttribute('aria-label') !== label + column.heading)
        shown.setAttribute('aria-label', label + column.heading);
    });
    var del = cells[t.columns.length].firstChild, deleting = row.deleting;
    if (del.title !== deleting) {
      del.setAttribute('aria-label', deleting);
      del.title = deleting;
    }
    set(del.dataset, 'city', String(city));
    return tr;
  },

  // The table's empty row, that every row is a copy of: a cell for each column (a box, a
  // list or a tick box for what the player sets, the text of what the rules work out) and the
  // delete button.
  makeTemplate: function() {
    var P = VarnelleEmpire;
    var tr = document.createElement('tr');
    P.table.columns.forEach(function(column) { tr.appendChild(P.cell(column)); });
    var td = document.createElement('td');
    var del = document.createElement('button');
    del.type = 'button';
    del.className = 'delete';
    del.textContent = '\u00d7';
    del.tabIndex = -1;
    del.dataset.column = '';
    td.appendChild(del);
    tr.appendChild(td);
    P.template = tr;
  },

  onDeleteClick: function(e) {
    var P = VarnelleEmpire, del = e.target.closest && e.target.closest('button.delete');
    if (!del) return;
    var city = Number(del.dataset.city);
    if (P.selected === city) P.selected = -1;
    else if (P.selected > city) --P.selected;
    P.act(function() { P.core.deleteCity(city); return ''; });
  },

  // A box, list or tick box changed: the core is asked to take it.
  onTableChange: function(e) {
    var P = VarnelleEmpire, box = e.target;
    if (!box.dataset || box.dataset.city === undefined) return;
    if (box.type === 'checkbox') P.commit(box, box.checked ? '1' : '0');
    else P.commit(box);
  },

  // The row with the focus scrolls out of the document: what was typed in it is kept, and
  // the focus stays in the table's scroller, whose keys scroll on.
  onRowLeave: function(row) {
    var P = VarnelleEmpire, box = /** @type {HTMLInputElement} */ (document.activeElement);
    if (box && box.type === 'text' && row.contains(box)) P.commit(box);
    P.rows.scroller.focus({preventScroll: true});
  },

  // The one control of the table in the Tab order: the cell given, or the first of its row,
  // or the first of the table.
  rove: function(at) {
    var body = VarnelleEmpire.el('cities-body');
    var old = /** @type {HTMLElement} */ (body.querySelector('[tabindex="0"]'));
    // A cell that takes an entry: the row's delete button is none, and no Tab stop.
    var city = '[data-city="' + at.city + '"]', column = '[data-column="' + at.column + '"]';
    var cell = /** @type {HTMLInputElement} */ (
        (at.column && body.querySelector('input' + city + column + ', select' + city + column)) ||
        body.querySelector('input' + city) || body.querySelector('input'));
    if (old && old !== cell) old.tabIndex = -1;
    if (cell) cell.tabIndex = 0;
    return cell;
  },

  // Another city is the selected one (a row's cell has the focus, or the map chose it; then
  // its row is scrolled into sight): the views that show it follow.
  select: function(city, reveal) {
    var P = VarnelleEmpire;
    if (reveal) P.rows.reveal(P.positions[city]);
    if (city === P.selected) return;
    P.selected = city;
    P.el('cities-body').querySelectorAll('tr').forEach(function(tr) {
      tr.classList.toggle('selected', Number(tr.dataset.city) === city);
    });
    P.views.forEach(function(view) {
      if (view.select) view.select();
      else if (view.render) view.render();
    });
  },

  onTableFocus: function(e) {
    var P = VarnelleEmpire, cell = e.target;
    if (!cell.dataset || cell.dataset.city === undefined) return;
    P.current = {city: cell.dataset.city, column: cell.dataset.column};
    P.rove(P.current);
    if (!P.refocusing) P.select(Number(cell.dataset.city));
  },

  // A name its box cuts short, by its length or by the box's width, is whole in its tip; one
  // shown whole has none. Measured on hover, as only then does the tip show.
  onNameHover: function(event) {
    var box = /** @type {HTMLInputElement} */ (event.target);
    if (!box.dataset || box.dataset.whole === undefined) return;
    var cut = box.dataset.whole !== box.dataset.shown || box.scrollWidth > box.clientWidth;
    var tip = cut ? box.dataset.whole : '';
    if (box.title !== tip) box.title = tip;
  },

  // A name's box shows the name as every view does (written out, cut short) until it has the
  // focus; then it holds the name itself, to be typed over, and left untouched it shows the
  // name as before: only what the player types edits.
  onNameFocus: function(e) {
    var P = VarnelleEmpire, box = e.target;
    if (!box.dataset || box.dataset.shown === undefined || box.value !== box.dataset.value) return;
    var row = P.table.rows[P.positions[Number(box.dataset.city)]];
    if (!row) return;
    box.value = e.type === 'focusin' ? row.edit : box.dataset.shown;
    box.dataset.value = box.value;
  },

  // The arrows move within the table, as in the desktop's: up and down by row, left and right
  // by cell (in a text box, once the caret is at its end). A box typed into is edited first.
  onTableKey: function(e) {
    var P = VarnelleEmpire, cell = e.target;
    var plain = !(e.altKey || e.ctrlKey || e.metaKey);
    // Tab and Enter from a cell being edited take the entry and move on, Shift back; from one
    // that is not, Tab leaves the table.
    if (plain && (e.key === 'Tab' || e.key === 'Enter') && cell.dataset &&
        cell.dataset.city !== undefined && P.isEditing(cell)) {
      e.preventDefault();
      var from = {city: Number(cell.dataset.city), column: cell.dataset.column};
      P.editing = null;
      P.commit(cell);
      var back = e.shiftKey ? -1 : 1;
      if (e.key === 'Tab') P.moveFrom(from, 0, back);
      else P.moveFrom(from, back, 0);
      return;
    }
    if (plain && e.key === 'F2' && cell.type === 'text') {
      P.editing = cell;
      return;
    }
    // Delete on a row not being edited deletes its city, as on the desktop (a text's whole
    // value selected, as the keys leave it: a caret in it deletes a character).
    if (plain && e.key === 'Delete' && cell.dataset && cell.dataset.city !== undefined &&
        !P.isEditing(cell) && (cell.type !== 'text' ||
                               (cell.selectionStart === 0 && cell.selectionEnd === cell.value.length))) {
      e.preventDefault();
      if (P.isEnabled('delete')) P.commands['delete']();
      return;
    }
    if (e.key === 'ArrowUp' && plain && P.positions[Number(cell.dataset.city)] === 0) {
      var th = /** @type {HTMLElement} */ (P.el('cities-head').querySelector(
          'th[data-column="' + cell.dataset.column + '"]'));
      if (th) {
        e.preventDefault();
        if (cell.type === 'text') P.commit(cell);
        th.focus();
        return;
      }
    }
    if (cell.type === 'text' && e.key === 'Enter') P.commit(cell);
    else if (cell.type === 'text' && e.key === 'Escape') {
      cell.value = cell.dataset.value;
      P.editing = null;
    }
    if (e.altKey || e.ctrlKey || e.metaKey || !cell.dataset || cell.dataset.city === undefined)
      return;
    // Tab goes on from the cell as it is once edited (the table drawn again), not from one gone.
    if (e.key === 'Tab' && cell.type === 'text') P.commit(cell);
    var across = {ArrowLeft: -1, ArrowRight: 1}[e.key], down = {ArrowUp: -1, ArrowDown: 1}[e.key];
    if (!across && !down) return;
    if (across && cell.type === 'text' &&
        (cell.selectionStart !== cell.selectionEnd ||
         cell.selectionStart !== (across < 0 ? 0 : cell.value.length)))
      return;
    e.preventDefault();
    var at = {city: Number(cell.dataset.city), column: cell.dataset.column};
    if (cell.type === 'text') P.commit(cell);
    var row = P.rows.reveal(P.positions[at.city] + (down || 0));
    if (!row) return;
    var cells = P.entryCells(row);
    var n = cells.findIndex(function(c) { return c.dataset.column === at.column; });
    var next = cells[Math.max(0, Math.min(cells.length - 1, n + (across || 0)))];
    if (next) next.focus();
    if (next && next.type === 'text') next.select();
  },

  // One cell: an input for what the player sets, the text of what the rules work out.
  cell: function(column) {
    var P = VarnelleEmpire;
    var td = document.createElement('td');
    td.dataset.column = column.column;
    if (column.kind === 'result') {
      // The number in a box of its own size: a drag changes many of them at a time, and each
      // is laid out alone.
      td.className = 'result';
      td.appendChild(document.createElement('span'));
      return td;
    }
    var input;
    if (column.kind === 'seat') {
      input = document.createElement('select');
      P.texts.seats.forEach(function(seat) {
        var option = document.createElement('option');
        option.value = seat.value;
        option.textContent = seat.text;
        input.appendChild(option);
      });
    } else if (column.kind === 'flag') {
      input = document.createElement('input');
      input.type = 'checkbox';
    } else {
      input = document.createElement('input');
      input.type = 'text';
      input.size = column.kind === 'text' ? 14 : 4;
      if (column.kind === 'number') input.inputMode = 'numeric';
    }
    input.dataset.column = column.column;
    input.tabIndex = -1;
    td.appendChild(input);
    return td;
  },

  // The empire-wide settings, each a box, list or tick box labelled by its name.
  renderSettings: function() {
    var P = VarnelleEmpire;
    var fields = P.table.settings.map(function(setting) {
      var id = 'setting-' + setting.column;
      var label = document.createElement('label');
      label.htmlFor = id;
      label.textContent = setting.heading;
      label.title = setting.tip;
      var input;
      if (setting.kind === 'level') {
        input = document.createElement('select');
        P.core.levels().forEach(function(name) {
          var option = document.createElement('option');
          option.value = option.textContent = name;
          input.appendChild(option);
        });
        input.value = setting.value;
      } else if (setting.kind === 'flag') {
        input = document.createElement('input');
        input.type = 'checkbox';
        input.checked = setting.value === '1';
      } else {
        input = document.createElement('input');
        input.type = 'text';
        input.inputMode = 'numeric';
        input.size = 5;
        input.value = setting.value;
        input.addEventListener('keydown', function(e) {
          if (e.key === 'Enter') P.commitSetting(input);
          else if (e.key === 'Escape') input.value = input.dataset.value;
        });
      }
      input.id = id;
      input.title = setting.tip;
      input.dataset.column = setting.column;
      input.dataset.value = setting.kind === 'flag' ? setting.value : input.value;
      input.addEventListener('change', function() { P.commitSetting(input); });
      var field = document.createElement('div');
      field.className = 'setting';
      field.append(label, input);
      return field;
    });
    P.el('settings-fields').replaceChildren.apply(P.el('settings-fields'), fields);
  },

  commitSetting: function(input) {
    var P = VarnelleEmpire;
    var value = input.type === 'checkbox' ? (input.checked ? '1' : '0') : input.value;
    if (value === input.dataset.value) return;
    input.dataset.value = value;
    P.act(function() { return P.core.editSetting(input.dataset.column, value); });
  },

  commit: function(input, value) {
    var P = VarnelleEmpire;
    if (value === undefined) value = input.value;
    if (value === input.dataset.value) return;
    input.dataset.value = value; // Enter and the change that follows it edit once
    P.act(function() {
      return P.core.edit(Number(input.dataset.city), input.dataset.column, value);
    });
  },

  focusedCell: function() {
    var a = /** @type {HTMLElement} */ (document.activeElement);
    if (!a || !a.dataset || a.dataset.city === undefined) return null;
    return {city: a.dataset.city, column: a.dataset.column};
  },

  refocus: function(at) {
    var el = /** @type {HTMLElement} */ (document.querySelector(
        '#cities-body [data-city="' + at.city + '"][data-column="' + at.column + '"]'));
    if (el) el.focus();
  },

  // The core's commands (planner/action_text.h) that the page carries out, by the core's name
  // for each: its keys and whether it may be used come from the core. A view adds its own.
  commands: {},

  wireCommands: function() {
    var P = VarnelleEmpire;
    var go = function(panel, part) {
      return function() {
        P.show(panel);
        var el = P.el(part);
        var control = el && /** @type {HTMLElement} */ (el.querySelector(
            'input, select, button, [tabindex]:not([tabindex="-1"])'));
        if (control) control.focus();
      };
    };
    P.commands = {
      open: function() {
        if (window.showOpenFilePicker) P.pickFile(new Event('click', {cancelable: true}));
        else P.el('open-file').click();
      },
      save: function() {
        // What is typed in a cell counts before the file is written.
        var box = /** @type {HTMLInputElement} */ (document.activeElement);
        if (box && box.type === 'text' && box.dataset.city !== undefined) P.commit(box);
        P.save();
      },
      undo: function() { P.act(function() { P.core.undo(); return ''; }); },
      'delete': function() {
        var city = P.selected;
        if (typeof city !== 'number' || city < 0) return;
        P.selected = -1; // its neighbour is selected as the focus moves to it
        P.act(function() { P.core.deleteCity(city); return ''; });
      },
      // The focused cell stays with its city, wherever the sort puts its row.
      sortWorstFirst: function() {
        var focus = P.focusedCell();
        P.act(function() { P.core.sortWorstFirst(); });
        if (!focus) return;
        P.rows.reveal(P.positions[Number(focus.city)]);
        P.refocusing = true;
        P.refocus(focus);
        P.refocusing = false;
      },
      redo: function() { P.act(function() { P.core.redo(); return ''; }); },
      goTable: function() {
        P.show('cities');
        var body = P.el('cities-body');
        var cell = /** @type {HTMLElement} */ (
            body.querySelector('[data-city="' + P.selected + '"][data-column="name"]') ||
            body.querySelector('[data-city][data-column="name"]'));
        if (cell) cell.focus();
      },
      goMap: function() {
        P.show('map');
        P.el('map').focus();
      },
      goWhatIf: go('panels', 'decision-whatIf'),
      goSettings: go('map', 'settings'),
      goPalaceSites: go('panels', 'decision-palaceSites'),
      goGovernments: go('panels', 'decision-governments'),
      goNextBuilding: go('panels', 'decision-nextBuilding'),
    };
    ['new', 'save', 'undo', 'redo', 'add'].forEach(function(key) { P.describe(P.el(key), key); });
    P.describe(P.el('open-label'), 'open');
  },

  // A command's button says the command's keys, as the core names them, and its tip.
  describe: function(button, key) {
    var action = VarnelleEmpire.commandList().find(function(a) { return a.key === key; });
    if (!action) return;
    if (action.shortcuts.length) {
      button.setAttribute('aria-keyshortcuts', action.shortcuts.map(function(shortcut) {
        return shortcut.replace(/^Ctrl\+/, 'Control+').replace(/^Del$/, 'Delete');
      }).join(' '));
    }
    if (action.tip && !button.title) button.title = action.tip;
  },

  // The core's commands as they stand now, with the selected city current.
  commandList: function() {
    var P = VarnelleEmpire;
    return JSON.parse(P.core.actions(typeof P.selected === 'number' ? P.selected : -1));
  },

  // Whether the command of that name may be used now.
  isEnabled: function(key) {
    return VarnelleEmpire.commandList().some(function(action) {
      return action.key === key && action.enabled;
    });
  },

  // Whether the key's event is the shortcut the core names ("Ctrl+Shift+Z", "Ctrl++", "Del").
  // A letter or digit is the one the key types, or a digit by its place where the layout
  // types another sign there; Ctrl is Command on a Mac.
  isShortcut: function(e, shortcut) {
    var parts = shortcut.split('+'), key = parts.pop();
    if (key === '') {
      parts.pop();
      key = '+';
    }
    var held = {Ctrl: false, Shift: false, Alt: false};
    parts.forEach(function(part) { held[part] = true; });
    if ((e.ctrlKey || e.metaKey) !== held.Ctrl || e.altKey !== held.Alt) return false;
    var named = key === 'Del' ? 'Delete' : key;
    if (named.length > 1) return e.shiftKey === held.Shift && e.key === named;
    if (/^[A-Za-z0-9]$/.test(named)) {
      if (e.shiftKey !== held.Shift) return false;
      return e.key.toLowerCase() === named.toLowerCase() ||
          (/^[0-9]$/.test(named) && e.code === 'Digit' + named);
    }
    return e.key === named;
  },

  // A command's shortcut carries it out where the core says it may be used; the browser's own
  // meaning of the key (Ctrl+S saves the page) never follows. In a box being typed into, the
  // box's own undo comes first.
  onKey: function(e) {
    var P = VarnelleEmpire;
    // The keys of the table and the map, but for a function key (F1), which is a command's.
    if (!(e.ctrlKey || e.metaKey || e.altKey) && !/^F[0-9]+$/.test(e.key)) return;
    var action = P.commandList().find(function(a) {
      return P.commands[a.key] && a.shortcuts.some(function(s) { return P.isShortcut(e, s); });
    });
    if (!action) return;
    var a = /** @type {HTMLInputElement} */ (document.activeElement);
    if ((action.key === 'undo' || action.key === 'redo') && a && a.type === 'text' &&
        a.value !== a.dataset.value)
      return;
    e.preventDefault();
    if (action.enabled) P.commands[action.key]();
  },

  // Whether the empire on screen may go: it has nothing unsaved, or the player says so.
  mayReplace: function() {
    var P = VarnelleEmpire;
    return !P.table.unsaved || window.confirm(P.texts.discard);
  },

  // A file chosen or dropped; handle, where the browser gives one, is where Save writes it back.
  openFile: function(file, handle) {
    var P = VarnelleEmpire;
    if (!file) return;
    var tooLarge = P.core.refuseSize(file.name, file.size);
    if (tooLarge) {
      P.say(tooLarge, true);
      return;
    }
    if (!P.mayReplace()) return;
    P.work(1);
    file.arrayBuffer().then(function(buffer) {
      P.hand(new Uint8Array(buffer));
      var opened = P.core.open(file.name);
      if (!opened.refused) {
        P.begin(handle);
        P.rebase(new Uint8Array(buffer), true);
      }
      P.update();
      P.say(opened.text, opened.refused);
    }, function(error) {
      P.say(P.core.fileText('notOpened', file.name, error.message), true);
    }).finally(function() { P.work(-1); });
  },

  // Another empire is on screen: nothing selected, and its file (if the browser gave it) is
  // where Save writes.
  begin: function(handle) {
    var P = VarnelleEmpire;
    P.handle = handle || null;
    P.selected = -1;
    P.current = {city: '0', column: ''};
    P.rows.toTop();
  },

  fileTypes: function() {
    return [{description: VarnelleEmpire.texts.fileKind, accept: {'text/csv': ['.csv']}}];
  },

  // Open through the browser's own file picker where it gives a handle to write back to; the
  // file box elsewhere.
  pickFile: function(e) {
    var P = VarnelleEmpire;
    if (!window.showOpenFilePicker) return;
    e.preventDefault();
    window.showOpenFilePicker({types: P.fileTypes()}).then(function(handles) {
      return handles[0].getFile().then(function(file) { P.openFile(file, handles[0]); });
    }, function(error) {
      if (error.name !== 'AbortError') P.el('open-file').click();
    });
  },

  // Save: back into the file it came from where the browser allows it, else into a file the
  // player picks, else as a download.
  save: function() {
    var P = VarnelleEmpire;
    if (P.handle) {
      P.saveTo(P.handle);
    } else if (window.showSaveFilePicker) {
      window.showSaveFilePicker({suggestedName: P.table.fileName, types: P.fileTypes()})
        .then(P.saveTo, function(error) { if (error.name !== 'AbortError') P.download(); });
    } else {
      P.download();
    }
  },

  // The file written whole, then the empire counted saved (unless it changed meanwhile).
  saveTo: function(handle) {
    var P = VarnelleEmpire;
    var bytes = P.core.fileBytes().slice();
    P.work(1);
    handle.createWritable().then(function(writable) {
      return writable.write(bytes).then(function() { return writable.close(); });
    }).then(function() {
      P.handle = handle;
      var now = P.core.fileBytes();
      if (now.length === bytes.length && now.every(function(b, i) { return b === bytes[i]; })) {
        P.core.save(handle.name);
        P.rebase(bytes, false);
      }
      P.update();
      P.say(P.core.fileText('saved', handle.name, ''), false);
    }, function(error) {
      P.say(P.core.fileText('notSaved', handle.name, error.message), true);
    }).finally(function() { P.work(-1); });
  },

  download: function() {
    var P = VarnelleEmpire;
    var name = P.table.fileName;
    var bytes = P.core.save('').slice(); // out of the program's memory before it moves
    P.rebase(bytes, false);
    var link = document.createElement('a');
    link.href = URL.createObjectURL(new Blob([bytes], {type: 'text/csv'}));
    link.download = name;
    document.body.appendChild(link);
    link.click();
    link.remove();
    setTimeout(function() { URL.revokeObjectURL(link.href); }, 0);
    P.update();
    P.say(P.core.fileText('downloaded', name, ''), false);
  },

  // A city founded by Add city: its row selected, its name ready to type over.
  addCity: function() {
    var P = VarnelleEmpire, count = P.table.rows.length;
    P.act(function() { return P.core.addCity(); });
    if (P.table.rows.length <= count) return;
    var name = P.table.columns.find(function(c) { return c.kind === 'text'; });
    P.current = {city: String(count), column: name.column};
    P.rows.reveal(P.positions[count]);
    var box = P.rove(P.current);
    box.focus();
    box.select();
  },

  // On a narrow screen one panel shows at a time; the switch says which.
  show: function(panel, render) {
    document.body.dataset.panel = panel;
    VarnelleEmpire.el('show-cities').setAttribute('aria-pressed', String(panel === 'cities'));
    VarnelleEmpire.el('show-map').setAttribute('aria-pressed', String(panel === 'map'));
    VarnelleEmpire.el('show-panels').setAttribute('aria-pressed', String(panel === 'panels'));
    if (render !== false) VarnelleEmpire.renderViews();
  },

  wire: function() {
    var P = VarnelleEmpire;
    var click = function(id, action) { P.el(id).addEventListener('click', action); };
    click('new', function() {
      if (!P.mayReplace()) return;
      P.begin(null);
      P.act(function() {
        P.core.newEmpire();
        P.rebase(new Uint8Array(0), true);
        return '';
      });
      P.say(P.texts.newEmpire, false);
    });
    click('sample', function() {
      if (!P.mayReplace()) return;
      P.begin(null);
      P.act(function() {
        P.core.openSample();
        P.rebase(P.core.sampleFile().slice(), true);
        return '';
      });
    });
    P.wireCommands();
    click('save', P.save);
    click('undo', P.commands.undo);
    click('redo', P.commands.redo);
    click('add', P.addCity);
    click('open-label', P.pickFile);
    P.el('cities-body').addEventListener('focusin', P.onNameFocus);
    P.el('cities-body').addEventListener('focusin', P.onTableFocus);
    P.el('cities-body').addEventListener('focusout', P.onNameFocus);
    P.el('cities-body').addEventListener('focusout', function(e) {
      if (e.target === P.editing) P.editing = null;
    });
    P.el('cities-body').addEventListener('mouseover', P.onNameHover);
    P.el('cities-body').addEventListener('keydown', P.onTableKey);
    P.el('cities-body').addEventListener('change', P.onTableChange);
    P.el('cities-body').addEventListener('click', P.onDeleteClick);
    P.el('cities-head').addEventListener('click', P.onHeadingClick);
    P.el('cities-head').addEventListener('keydown', P.onHeadingKey);
    click('show-cities', function() { P.show('cities'); });
    click('show-map', function() { P.show('map'); });
    click('show-panels', function() { P.show('panels'); });
    var input = /** @type {HTMLInputElement} */ (P.el('open-file'));
    input.addEventListener('change', function() {
      P.openFile(input.files[0]);
      input.value = ''; // the same file chosen again opens again
    });
    document.addEventListener('keydown', P.onKey);
    // As narrow as a phone, the table has what a player needs there first, as the core orders
    // it; it is drawn again when the page turns narrow or wide.
    var narrow = window.matchMedia('(max-width: 480px)');
    P.core.setNarrowTable(narrow.matches);
    narrow.addEventListener('change', function() {
      P.core.setNarrowTable(narrow.matches);
      P.update();
    });
    document.addEventListener('dragover', function(e) { e.preventDefault(); });
    document.addEventListener('drop', function(e) {
      e.preventDefault();
      var file = e.dataTransfer.files[0], item = e.dataTransfer.items && e.dataTransfer.items[0];
      if (!file || !item || !item.getAsFileSystemHandle) return P.openFile(file, null);
      // Asked for at once: the drop's items are gone once the handler returns.
      item.getAsFileSystemHandle().then(function(handle) {
        P.openFile(file, handle && handle.kind === 'file' ? handle : null);
      }, function() { P.openFile(file, null); });
    });
    window.addEventListener('beforeunload', function(e) {
      if (!P.table.unsaved) return;
      e.preventDefault();
      e.returnValue = P.texts.unsaved;
    });
  },
};
