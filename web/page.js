// The page side of the dialogs: builds each dialog's elements, reports what the user does
// as events in one queue, and hands those events one at a time to the C++ modal loop that
// waits for them. Handlers here never call into C++: they only queue, so no handler can
// run while another is still busy, as in a desktop message loop.
var VarnellePage = {
  dialogs: [null], // by handle; 0 is no dialog
  queue: [],
  wake: null, // resolves the modal loop's wait
  languageList: '', // the languages to try, as the program asks for them
  waiting: false, // the program waits and nothing is queued
  // The page may yet open again in another language: the one remembered is still to be read
  // (checkRemembered), or the page is opening again.
  unsettled: false,
  reopening: false, // the page is opening again: nothing more is read or shown
  idle: false, // waiting, and settled in its language: tests wait for this

  // Event kinds, as page_window.cpp reads them.
  OK: 0, CANCEL: 1, COMMAND: 2, HELP: 3, DISMISS: 4,
  BN_CLICKED: 0, EN_CHANGE: 1,

  // Control kinds and flags, in the order and values of res/dialog_template.h.
  LABEL: 0, GROUP: 1, EDIT: 2, LIST: 3, CHECK: 4, BUTTON: 5, DEFBUTTON: 6,
  TABSTOP: 1, DIGITS: 2, DISABLED: 4,

  // The page's own words in the player's language, by their English: the program gives the
  // script every text of the context "page" that its catalogue translates (words) before it
  // opens a window, and tr looks them up.
  words: /** @type {Object<string, string>} */ ({}),
  tr: function(context, text) {
    return (context === 'page' && VarnellePage.words[text]) || text;
  },
  // The languages to try in turn (VarnelleLanguage.preferred); the one remembered is read
  // once the first results are shown (checkRemembered), and where it names another language
  // the page opens again in that one.
  preferredLanguages: function() {
    return VarnelleLanguage.preferred();
  },

  // What this tab's page was opened again with ({language, entries}).
  opened: function() {
    return VarnelleLanguage.opened();
  },

  // Opens the page again in the language code, with what the player has entered.
  reopen: function(code) {
    VarnellePage.idle = false;
    VarnellePage.unsettled = VarnellePage.reopening = true;
    VarnelleLanguage.reopen({language: code, entries: VarnellePage.entries()});
  },

  // Once the first results are shown: the language the player chose on either page, in this
  // tab or another, and remembered; the page opens again in it where it is not the one in use.
  checkRemembered: function(code, choices) {
    var P = VarnellePage;
    if (P.reopening) return;
    var chosen = VarnelleLanguage.remembered(choices.split('\n').map(function(choice) {
      return choice.split('\t')[0];
    }));
    if (chosen !== null && chosen !== code) {
      P.reopen(chosen);
      return;
    }
    P.unsettled = false;
    P.idle = P.waiting;
  },

  // Once the program has chosen: the page's words, and a list to choose another language
  // (each named in itself, "en\tEnglish\nde\tDeutsch"); a choice is remembered and the page
  // opens again in it.
  useLanguage: function(code, choices) {
    var P = VarnellePage;
    if (document.documentElement.lang !== code) document.documentElement.lang = code;
    // A frame's callbacks run before it is painted, and a task queued from one after; a page
    // out of sight has no frames, nor anything to hold up.
    P.unsettled = true;
    VarnelleLanguage.whenShown(function() { P.checkRemembered(code, choices); });
    var pages = document.querySelector('.pages');
    if (!pages) return;
    var link = pages.querySelector('a');
    if (link) link.textContent = P.tr('page', 'A whole empire: the empire planner');
    var label = P.element('label', 'language', pages);
    label.appendChild(document.createTextNode(P.tr('page', 'Language') + ' '));
    var list = P.element('select', '', label);
    list.id = 'language';
    choices.split('\n').forEach(function(choice) {
      var parts = choice.split('\t');
      var option = P.element('option', '', list);
      option.value = parts[0];
      option.textContent = parts[1];
      option.lang = parts[0];
    });
    list.value = code;
    list.addEventListener('change', function() {
      VarnelleLanguage.remember(list.value);
      P.reopen(list.value);
    });
  },

  // What the main window's boxes, lists and check boxes hold, by their ids: kept over the
  // reopening in another language, and put back as the player left them, read or not.
  entries: function() {
    var kept = {};
    var main = VarnellePage.dialogs[1];
    if (main) {
      Object.keys(main.controls).forEach(function(id) {
        var el = main.controls[id];
        kept[el.id] = el.type === 'checkbox' ? el.checked
          : el.tagName === 'SELECT' ? el.selectedIndex : el.value;
      });
    }
    return kept;
  },
  restoreEntries: function(d) {
    var opened = VarnellePage.opened(), kept = opened.entries;
    if (!kept || typeof kept !== 'object') return;
    // Put back once: a later reload shows what the page then holds.
    try {
      history.replaceState({language: opened.language}, '');
    } catch (e) {
      // Kept in the history entry; put back again on the next reload.
    }
    Object.keys(d.controls).forEach(function(id) {
      var el = d.controls[id];
      if (!(el.id in kept)) return;
      if (el.type === 'checkbox') el.checked = !!kept[el.id];
      else if (el.tagName === 'SELECT') el.selectedIndex = kept[el.id];
      else el.value = String(kept[el.id]);
    });
  },

  post: function(dialog, kind, id, code) {
    VarnellePage.queue.push({dialog: dialog, kind: kind, id: id || 0, code: code || 0});
    VarnellePage.waiting = VarnellePage.idle = false;
    if (VarnellePage.wake) {
      var wake = VarnellePage.wake;
      VarnellePage.wake = null;
      wake();
    }
  },

  // The next event, waiting for one if none is queued.
  next: function() {
    if (VarnellePage.queue.length)
      return Promise.resolve(VarnellePage.queue.shift());
    VarnellePage.waiting = true;
    VarnellePage.idle = !VarnellePage.unsettled;
    return new Promise(function(resolve) {
      VarnellePage.wake = function() { resolve(VarnellePage.queue.shift()); };
    });
  },

  // The name of the program file, without its extension: the title of every message. A name
  // that does not decode (a byte that is not UTF-8, as in caf%E9.html) gives the program's own.
  programName: function() {
    var file = '';
    try {
      file = decodeURIComponent(location.pathname.split('/').pop() || '');
    } catch (e) {
      // Not UTF-8: the program's own name.
    }
    return file.replace(/\.[^.]*$/, '') || 'varnelle';
  },

  element: function(tag, className, parent) {
    var el = document.createElement(tag);
    if (className) el.className = className;
    if (parent) parent.appendChild(el);
    return el;
  },

  // A caption bar: icon, title and, for windows that can be closed, a close box that is
  // not a Tab stop (the desktop's is not either).
  caption: function(root, title, onClose) {
    var bar = VarnellePage.element('div', 'caption', root);
    var icon = VarnellePage.element('img', 'icon', bar);
    icon.alt = '';
    if (VarnellePage.iconUrl) icon.src = VarnellePage.iconUrl;
    else icon.hidden = true;
    var text = VarnellePage.element('span', 'title', bar);
    text.textContent = title;
    text.id = 'title-' + VarnellePage.dialogs.length;
    root.setAttribute('aria-labelledby', text.id);
    if (onClose) {
      var close = VarnellePage.element('button', 'close', bar);
      close.type = 'button';
      close.tabIndex = -1;
      close.setAttribute('aria-label', VarnellePage.tr('page', 'Close'));
      close.textContent = '\u00d7';
      close.addEventListener('click', onClose);
    }
    return bar;
  },

  // A top-level dialog is a section of the page; one with a parent is a modal <dialog>,
  // which keeps everything beneath it inert.
  createDialog: function(symbol, caption, hasParent) {
    var h = VarnellePage.dialogs.length;
    var root = VarnellePage.element(hasParent ? 'dialog' : 'section', 'window', null);
    root.id = symbol;
    if (!hasParent) root.setAttribute('role', 'dialog');
    var d = {root: root, controls: {}, order: [], help: [], modal: hasParent};
    VarnellePage.dialogs.push(d);
    d.captionBar = VarnellePage.caption(root, caption, hasParent ? function() {
      VarnellePage.post(h, VarnellePage.CANCEL);
    } : null);
    if (!hasParent) document.title = caption;
    d.client = VarnellePage.element('div', 'client', root);
    VarnellePage.listen(h, d);
    root.hidden = !hasParent;
    document.body.appendChild(root);
    return h;
  },

  // The width of text and the height of the page's font, in whole pixels: what dialog
  // units are made of. The page's font is the same for every dialog, so it is measured
  // once. (The template's own font is an old desktop one that few browsers have; looking
  // for it costs more of the start-up than anything else the page does.)
  measure: function(text) {
    var P = VarnellePage;
    if (!P.metrics || P.metrics.text !== text) {
      var probe = P.element('canvas').getContext('2d');
      probe.font = getComputedStyle(document.body).font;
      var m = probe.measureText(text);
      P.metrics = {text: text, size: [Math.round(m.width),
          Math.ceil(m.fontBoundingBoxAscent) + Math.ceil(m.fontBoundingBoxDescent)]};
    }
    return P.metrics.size;
  },

  setClientSize: function(h, width, height) {
    var style = VarnellePage.dialogs[h].client.style;
    style.width = width + 'px';
    style.height = height + 'px';
  },

  addControl: function(h, c) {
    var d = VarnellePage.dialogs[h];
    var P = VarnellePage;
    var el, placed;
    switch (c.kind) {
    case P.LABEL:
      el = P.element(c.buddy ? 'label' : 'span', 'label', d.client);
      el.textContent = c.text;
      break;
    case P.GROUP:
      el = P.element('div', 'group', d.client);
      var title = P.element('span', 'legend', el);
      title.textContent = c.text;
      title.id = 'group-' + h + '-' + d.order.length;
      el.setAttribute('role', 'presentation');
      break;
    case P.EDIT:
      el = P.element('input', 'edit', d.client);
      el.type = 'text';
      el.autocomplete = 'off';
      el.spellcheck = false;
      if (c.flags & P.DIGITS) {
        el.inputMode = 'numeric';
        el.dataset.digits = '';
      }
      if (c.accessibleName) el.setAttribute('aria-label', c.accessibleName);
      break;
    case P.LIST:
      el = P.element('select', 'list', d.client);
      c.items.forEach(function(item) { P.element('option', '', el).textContent = item; });
      el.selectedIndex = -1;
      break;
    case P.CHECK:
      // The element with the id is the check box itself; its text is its label.
      placed = P.element('label', 'check', d.client);
      el = P.element('input', '', placed);
      el.type = 'checkbox';
      placed.appendChild(document.createTextNode(c.text));
      break;
    default:
      el = P.element('button', c.kind === P.DEFBUTTON ? 'button default' : 'button', d.client);
      el.type = 'button';
      el.textContent = c.text;
      break;
    }
    placed = placed || el;
    placed.style.left = c.x + 'px';
    placed.style.top = c.y + 'px';
    placed.style.width = c.cx + 'px';
    // A button whose caption a language made longer than the template's grows to hold it on
    // one line, as labels and check boxes do, rather than wrap it.
    if (c.kind === P.BUTTON || c.kind === P.DEFBUTTON) {
      placed.style.width = 'auto';
      placed.style.minWidth = c.cx + 'px';
      placed.style.whiteSpace = 'nowrap';
    }
    if (c.kind !== P.LIST) placed.style.height = c.cy + 'px';
    if (c.symbol) el.id = c.symbol;
    if (c.flags & P.DISABLED) el.disabled = true;
    if (!(c.flags & P.TABSTOP) && c.kind !== P.LABEL && c.kind !== P.GROUP) el.tabIndex = -1;
    if (c.id > 0) {
      el.dataset.nid = c.id;
      d.controls[c.id] = el;
    }
    d.order.push({el: el, placed: placed, c: c});
  },

  // Once every control is there: labels point at their boxes, and each box inside a
  // group box is described by the group's title (two boxes are labelled "Total").
  finishControls: function(h) {
    var d = VarnellePage.dialogs[h];
    var P = VarnellePage;
    d.order.forEach(function(item) {
      if (item.c.kind === P.LABEL && item.c.buddy && d.controls[item.c.buddy])
        item.el.htmlFor = d.controls[item.c.buddy].id;
    });
    d.order.forEach(function(group) {
      if (group.c.kind !== P.GROUP) return;
      var g = group.c;
      d.order.forEach(function(item) {
        var c = item.c;
        if (!(c.id > 0)) return;
        var cx = c.x + c.cx / 2, cy = c.y + (c.kind === P.LIST ? 0 : c.cy / 2);
        if (cx >= g.x && cx < g.x + g.cx && cy >= g.y && cy < g.y + g.cy)
          item.el.setAttribute('aria-describedby', group.el.firstChild.id);
      });
    });
    d.tabStops = d.order.filter(function(item) {
      return item.c.flags & P.TABSTOP;
    }).map(function(item) { return item.el; });
    if (d.help.length) P.explain(h, d);
    // Boxes the player cannot edit show what the program works out: a screen reader hears
    // them when they change, without losing its place.
    d.outputs = d.order.filter(function(item) {
      return item.c.kind === P.EDIT && (item.c.flags & P.DISABLED);
    }).map(function(item) { return item.el; });
    if (d.outputs.length) {
      d.status = P.element('div', 'status', d.root);
      d.status.setAttribute('role', 'status');
      d.status.setAttribute('aria-live', 'polite');
    }
  },

  addHelp: function(h, id, text) {
    VarnellePage.dialogs[h].help.push({id: id, text: text});
  },

  // What a control is called: its label, its own name, or its text.
  nameOf: function(el) {
    if (el.labels && el.labels.length) return el.labels[0].textContent;
    return el.getAttribute('aria-label') || el.textContent;
  },

  // The title of the group box a control sits in, or ''.
  groupOf: function(el) {
    var group = document.getElementById(el.getAttribute('aria-describedby') || '');
    return group ? group.textContent : '';
  },

  // Each control with help shows it when the mouse rests on it or on its label, and a
  // button in the caption opens a panel below the controls that explains them all, each
  // under its name (with its group's where two share a name). The button takes no focus
  // from the window when clicked.
  explain: function(h, d) {
    var P = VarnellePage;
    var entries = d.help.filter(function(entry) { return d.controls[entry.id]; });
    var names = entries.map(function(entry) { return P.nameOf(d.controls[entry.id]); });
    var panel = P.element('div', 'help', d.root);
    panel.id = 'help-' + h;
    panel.hidden = true;
    panel.setAttribute('role', 'region');
    var heading = P.element('h2', '', panel);
    heading.textContent = P.tr('page', 'What the fields mean');
    heading.id = panel.id + '-title';
    panel.setAttribute('aria-labelledby', heading.id);
    var list = P.element('dl', '', panel);
    entries.forEach(function(entry, i) {
      var el = d.controls[entry.id];
      var group = P.groupOf(el);
      var shared = names.indexOf(names[i]) !== names.lastIndexOf(names[i]);
      P.element('dt', '', list).textContent = shared && group ? group + ': ' + names[i] : names[i];
      var text = P.element('dd', '', list);
      text.textContent = entry.text;
      text.id = panel.id + '-' + entry.id;
      el.title = entry.text;
      el.setAttribute('aria-details', text.id);
      Array.prototype.forEach.call(el.labels || [], function(label) { label.title = entry.text; });
    });
    var button = P.element('button', 'help-button', d.captionBar);
    button.type = 'button';
    button.textContent = '?';
    button.title = heading.textContent;
    button.setAttribute('aria-label', heading.textContent);
    button.setAttribute('aria-controls', panel.id);
    button.setAttribute('aria-expanded', 'false');
    button.addEventListener('mousedown', function(e) { e.preventDefault(); });
    button.addEventListener('click', function() {
      panel.hidden = !panel.hidden;
      button.setAttribute('aria-expanded', String(!panel.hidden));
    });
  },

  // The outputs as one sentence, "Group: Name value, Name value", put in the dialog's
  // live region once the program has shown all of them.
  announce: function(d) {
    if (d.announcing) return;
    d.announcing = true;
    queueMicrotask(function() {
      d.announcing = false;
      var text = '', group = null;
      d.outputs.forEach(function(el) {
        var g = VarnellePage.groupOf(el);
        if (g !== group) text += (text ? '. ' : '') + (g ? g + ': ' : '');
        else text += ', ';
        group = g;
        text += VarnellePage.nameOf(el) + ' ' + el.value;
      });
      d.status.textContent = text;
    });
  },

  listen: function(h, d) {
    var P = VarnellePage;
    var root = d.root;
    // A click on the window's background, a group box or a caption leaves the focus
    // where it was, as on the desktop, so that Enter and Tab still work.
    root.addEventListener('mousedown', function(e) {
      if (!e.target.closest('input, select, button, label')) e.preventDefault();
    });
    root.addEventListener('click', function(e) {
      var el = e.target;
      if (el.tagName !== 'BUTTON' || !el.dataset.nid) return;
      P.post(h, P.COMMAND, +el.dataset.nid, P.BN_CLICKED);
    });
    // Digits only, typed, pasted or dropped: anything else is refused before it lands.
    root.addEventListener('beforeinput', function(e) {
      if (!('digits' in e.target.dataset) || e.data === null) return;
      if (!/^[0-9]*$/.test(e.data)) e.preventDefault();
    });
    root.addEventListener('input', function(e) {
      var el = e.target;
      if (!el.dataset.nid || el.type !== 'text') return;
      // A way in that beforeinput did not see (an input method, say): undo it.
      if ('digits' in el.dataset && !/^[0-9]*$/.test(el.value)) {
        el.value = el.dataset.accepted || '';
        return;
      }
      el.dataset.accepted = el.value;
      P.post(h, P.COMMAND, +el.dataset.nid, P.EN_CHANGE);
    });
    root.addEventListener('keydown', function(e) {
      var el = e.target;
      var plain = !e.altKey && !e.ctrlKey && !e.metaKey;
      if (e.key === 'Enter' && plain && !e.shiftKey) {
        // Enter on a push button presses it (the browser clicks it); anywhere else it is
        // the OK command.
        if (el.tagName === 'BUTTON') return;
        e.preventDefault();
        P.post(h, P.OK);
      } else if (e.key === 'Escape') {
        // Esc cancels a dialog opened over another; the main window has nothing to lose
        // the player's entries to.
        e.preventDefault();
        if (d.modal) P.post(h, P.CANCEL);
      } else if (e.key === 'F1') {
        e.preventDefault();
        P.post(h, P.HELP);
      } else if (e.key === 'Tab' && plain && d.tabStops) {
        // Tab goes round the dialog's own controls, as in a desktop window.
        var stops = d.tabStops.filter(function(s) { return !s.disabled; });
        var at = stops.indexOf(el);
        var wrapTo = e.shiftKey ? (at === 0 ? stops.length - 1 : -1)
                                : (at === stops.length - 1 ? 0 : -1);
        if (at >= 0 && wrapTo >= 0) {
          e.preventDefault();
          stops[wrapTo].focus();
        }
      }
    });
    // The browser's own cancel (Esc, a close request) never closes a dialog behind the
    // program's back: it becomes the Cancel command.
    root.addEventListener('cancel', function(e) {
      e.preventDefault();
      if (e.target === root) P.post(h, P.CANCEL);
    });
  },

  control: function(h, id) {
    return VarnellePage.dialogs[h].controls[id];
  },

  // A box's text, a button's or check box's caption; a list's text is its selected item.
  setText: function(h, id, text) {
    var el = VarnellePage.control(h, id);
    if (!el) return;
    if (el.type === 'text') {
      // An unchanged box keeps its caret and selection.
      if (el.value !== text) {
        el.value = text;
        var d = VarnellePage.dialogs[h];
        if (el.disabled && d.status) VarnellePage.announce(d);
      }
      el.dataset.accepted = text;
    } else if (el.type === 'checkbox') {
      el.parentNode.lastChild.textContent = text;
    } else if (el.tagName === 'BUTTON') {
      el.textContent = text;
    }
  },

  getText: function(h, id) {
    var el = VarnellePage.control(h, id);
    if (!el) return '';
    if (el.type === 'text') return el.value;
    if (el.type === 'checkbox') return el.parentNode.lastChild.textContent;
    if (el.tagName === 'SELECT') return el.selectedIndex >= 0 ? el.options[el.selectedIndex].text : '';
    return el.textContent;
  },

  // A dialog not shown yet cannot hold the focus: it takes it when it is shown.
  gotoControl: function(h, id) {
    var d = VarnellePage.dialogs[h];
    var el = d.controls[id];
    if (!el) return;
    if (d.root.hidden || (d.modal && !d.root.open)) {
      d.pendingFocus = id;
      return;
    }
    el.focus();
    if (el.type === 'text') el.select();
  },

  show: function(h) {
    var d = VarnellePage.dialogs[h];
    if (h === 1) VarnellePage.restoreEntries(d);
    d.root.hidden = false;
    if (d.modal && !d.root.open) d.root.showModal();
    if (d.pendingFocus) {
      var id = d.pendingFocus;
      d.pendingFocus = 0;
      VarnellePage.gotoControl(h, id);
    }
  },

  hide: function(h) {
    var d = VarnellePage.dialogs[h];
    if (d.modal && d.root.open) d.root.close();
    d.root.hidden = true;
  },

  destroy: function(h) {
    var d = VarnellePage.dialogs[h];
    if (!d) return;
    VarnellePage.hide(h);
    d.root.remove();
    VarnellePage.dialogs[h] = null;
  },

  // A warning with one OK button over whatever is open, titled with the program's name.
  // Returns the box's own handle, whose events say when it is dismissed.
  openMessage: function(text) {
    var P = VarnellePage;
    var h = P.dialogs.length;
    var root = P.element('dialog', 'window message', null);
    root.setAttribute('role', 'alertdialog');
    var d = {root: root, controls: {}, order: [], modal: true};
    P.dialogs.push(d);
    P.caption(root, P.programName(), function() { P.post(h, P.DISMISS); });
    var body = P.element('div', 'body', root);
    var sign = P.element('div', 'warning', body);
    sign.setAttribute('role', 'img');
    sign.setAttribute('aria-label', P.tr('page', 'Warning'));
    sign.textContent = '!';
    var message = P.element('p', 'text', body);
    message.textContent = text;
    message.id = 'message-' + h;
    root.setAttribute('aria-describedby', message.id);
    var buttons = P.element('div', 'buttons', root);
    var ok = P.element('button', 'button default', buttons);
    ok.type = 'button';
    ok.textContent = P.tr('page', 'OK');
    ok.addEventListener('click', function() { P.post(h, P.DISMISS); });
    root.addEventListener('keydown', function(e) {
      if (e.key === 'Escape') {
        e.preventDefault();
        P.post(h, P.DISMISS);
      } else if (e.key === 'Tab') {
        e.preventDefault(); // the OK button is the box's only Tab stop
      }
    });
    root.addEventListener('cancel', function(e) {
      e.preventDefault();
      P.post(h, P.DISMISS);
    });
    document.body.appendChild(root);
    root.showModal();
    ok.focus();
    return h;
  },

  // The program's icon from its XPM lines: the page's icon and every caption's. Drawing
  // it waits for the first frame, which then comes with the results a little sooner.
  setIcon: function(images) {
    VarnellePage.iconPending = true;
    requestAnimationFrame(function() {
      setTimeout(function() {
        VarnellePage.drawIcon(images);
        VarnellePage.iconPending = false;
      });
    });
  },

  drawIcon: function(images) {
    document.querySelectorAll('link[rel="icon"]').forEach(function(link) { link.remove(); });
    var largest = '';
    images.forEach(function(xpm) {
      var url = VarnellePage.xpmToDataUrl(xpm);
      var link = VarnellePage.element('link', '', document.head);
      link.rel = 'icon';
      link.type = 'image/png';
      link.sizes = xpm[0].trim().split(/\s+/).slice(0, 2).join('x');
      link.href = url;
      largest = url;
    });
    VarnellePage.iconUrl = largest;
    var icons = /** @type {NodeListOf<HTMLImageElement>} */ (document.querySelectorAll('.caption .icon'));
    icons.forEach(function(img) {
      img.src = largest;
      img.hidden = false;
    });
  },

  // The lines of an XPM image in the program's memory; its first line says how many
  // follow: colours, then rows.
  xpmLines: function(xpm) {
    var first = UTF8ToString(HEAPU32[xpm >> 2]);
    var head = first.trim().split(/\s+/).map(Number);
    var lines = [];
    for (var i = 0; i < 1 + head[2] + head[1]; ++i)
      lines.push(UTF8ToString(HEAPU32[(xpm >> 2) + i]));
    return lines;
  },

  // A PNG data URI of an XPM image ("W H COLOURS CHARS", the colours as #RRGGBB or None,
  // then the rows).
  xpmToDataUrl: function(xpm) {
    var head = xpm[0].trim().split(/\s+/).map(Number);
    var width = head[0], height = head[1], colours = head[2], chars = head[3];
    var palette = {};
    for (var i = 1; i <= colours; ++i) {
      var value = xpm[i].substr(chars).trim().split(/\s+/)[1];
      var rgb = /^#([0-9a-f]{6})$/i.exec(value);
      palette[xpm[i].substr(0, chars)] = rgb ? parseInt(rgb[1], 16) : -1;
    }
    var canvas = VarnellePage.element('canvas');
    canvas.width = width;
    canvas.height = height;
    var ctx = canvas.getContext('2d');
    var image = ctx.createImageData(width, height);
    for (var y = 0; y < height; ++y) {
      var row = xpm[1 + colours + y];
      for (var x = 0; x < width; ++x) {
        var colour = palette[row.substr(x * chars, chars)];
        if (colour === undefined || colour < 0) continue; // None: stays transparent
        var at = 4 * (y * width + x);
        image.data[at] = colour >> 16;
        image.data[at + 1] = (colour >> 8) & 255;
        image.data[at + 2] = colour & 255;
        image.data[at + 3] = 255;
      }
    }
    ctx.putImageData(image, 0, 0);
    return canvas.toDataURL('image/png');
  },

  // For the tests: the record's fields in table order (name, kind as in FieldKind, the
  // range a front end accepts), and the page's computation of records given as rows of
  // fields in that order.
  recordFields: function() {
    var kinds = ['number', 'flag', 'level', 'result'];
    var fields = [];
    for (var i = 0; i < _varnelle_field_count(); ++i) {
      fields.push({
        name: UTF8ToString(_varnelle_field_name(i), _varnelle_field_name_length(i)),
        kind: kinds[_varnelle_field_kind(i)],
        min: _varnelle_field_min(i),
        max: _varnelle_field_max(i),
      });
    }
    return fields;
  },

  calculateRecords: function(rows) {
    var at = _varnelle_check_fields() >> 2;
    return rows.map(function(row) {
      HEAP32.set(row, at);
      _varnelle_check_calculate();
      return Array.from(HEAP32.subarray(at, at + row.length));
    });
  },
};
