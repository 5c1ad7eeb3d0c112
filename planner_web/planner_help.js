// The planner page's help, as the calculator page's "?" opens its own: a "?" among the tools
// (or the core's Help command, F1) opens a panel with the core's words on what each column of
// the table means, how to read the map, how positions are counted and how to find them in the
// game. The focus goes into the panel, so that its keys scroll it; Esc, its Close button or the
// "?" again close it, and the focus goes back to where it was.
VarnelleEmpire.views.push({
  STYLE:
    '.help-panel { position: fixed; top: 0; right: 0; bottom: 0; z-index: 10;' +
    '  width: min(34em, 100%); overflow-y: auto; padding: 0 14px 14px;' +
    '  background: var(--panel); color: var(--text); border-left: 1px solid var(--rule);' +
    '  box-shadow: -4px 0 12px rgba(0, 0, 0, .25); line-height: 1.4; }' +
    '.help-panel:focus { outline: 2px solid var(--link); outline-offset: -2px; }' +
    '.help-panel .help-top { position: sticky; top: 0; display: flex; align-items: center;' +
    '  gap: 8px; padding: 10px 0 6px; background: var(--panel); }' +
    '.help-panel h2 { flex: 1; margin: 0; font-size: 16px; }' +
    '.help-panel h3 { margin: 14px 0 4px; font-size: 14px; }' +
    '.help-panel p { margin: 4px 0; }' +
    '.help-panel dl { margin: 4px 0; }' +
    '.help-panel dt { margin-top: 6px; font-weight: bold; }' +
    '.help-panel dd { margin: 0 0 0 12px; }' +
    '#help { min-width: 2.2em; font-weight: bold; }',

  wire: function() {
    var P = VarnelleEmpire, view = this, help = JSON.parse(P.core.helpText());
    var style = document.createElement('style');
    style.textContent = view.STYLE;
    document.head.appendChild(style);

    var panel = view.panel = document.createElement('section');
    panel.id = 'help-panel';
    panel.className = 'help-panel';
    panel.hidden = true;
    panel.tabIndex = -1;
    panel.setAttribute('role', 'region');
    panel.setAttribute('aria-labelledby', 'help-title');
    var top = view.element('div', 'help-top', panel);
    var title = view.element('h2', '', top);
    title.id = 'help-title';
    title.textContent = help.title;
    var close = view.element('button', '', top);
    close.type = 'button';
    close.id = 'help-close';
    close.textContent = help.close;
    close.addEventListener('click', function() { view.close(); });
    help.sections.forEach(function(section) {
      view.element('h3', '', panel).textContent = section.title;
      section.paragraphs.forEach(function(text) {
        view.element('p', '', panel).textContent = text;
      });
      if (!section.entries.length) return;
      var list = view.element('dl', '', panel);
      section.entries.forEach(function(entry) {
        view.element('dt', '', list).textContent = entry.term;
        view.element('dd', '', list).textContent = entry.text;
      });
    });
    panel.addEventListener('keydown', function(e) {
      if (e.key !== 'Escape' || e.altKey || e.ctrlKey || e.metaKey) return;
      e.preventDefault();
      view.close();
    });
    document.body.appendChild(panel);

    var button = view.button = document.createElement('button');
    button.type = 'button';
    button.id = 'help';
    button.textContent = '?';
    button.title = help.title;
    button.setAttribute('aria-label', help.title);
    button.setAttribute('aria-controls', panel.id);
    button.setAttribute('aria-expanded', 'false');
    button.addEventListener('click', function() { view.toggle(); });
    P.el('calculator').before(button);
    P.describe(button, 'help');
    P.commands.help = function() { view.toggle(); };
  },

  element: function(tag, className, parent) {
    var el = document.createElement(tag);
    if (className) el.className = className;
    parent.appendChild(el);
    return el;
  },

  toggle: function() {
    if (this.panel.hidden) this.open();
    else this.close();
  },

  // The focus the panel will give back: where it was, unless it was in the panel already.
  open: function() {
    var active = /** @type {HTMLElement} */ (document.activeElement);
    this.back = active && active !== document.body && !this.panel.contains(active) ? active : null;
    this.panel.hidden = false;
    this.button.setAttribute('aria-expanded', 'true');
    this.panel.scrollTop = 0;
    this.panel.focus();
  },

  close: function() {
    var back = this.back;
    this.back = null;
    this.panel.hidden = true;
    this.button.setAttribute('aria-expanded', 'false');
    (back && back.isConnected ? back : this.button).focus();
  },
});
