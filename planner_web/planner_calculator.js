// Open in Calculator, as the desktop's What If panel and Edit menu have it: the one-city
// calculator's page, which lies beside this one, opened on the selected city's record. The
// core writes the record into the link's fragment and the calculator reads it from there.
VarnelleEmpire.views.push({
  wire: function() {
    var P = VarnelleEmpire, view = this;
    var button = document.createElement('button');
    button.type = 'button';
    button.id = 'open-calculator';
    button.textContent = JSON.parse(P.core.panelWords()).openInCalculator;
    button.addEventListener('click', function() { view.open(); });
    // Under the What If's table, as on the desktop.
    (P.el('decision-whatIf') || P.el('panels-panel')).appendChild(button);
    view.button = button;
    P.describe(button, 'openInCalculator');
    P.commands.openInCalculator = function() { view.open(); };
  },

  // The selected city's record, or '' where there is none to give.
  record: function() {
    var P = VarnelleEmpire;
    return P.selected >= 0 ? P.core.calculatorRecord(P.selected) : '';
  },

  render: function() {
    this.button.disabled = !VarnelleEmpire.isEnabled('openInCalculator');
  },

  // In a window of its own, as the desktop's opens over the planner: the empire stays here.
  open: function() {
    var record = this.record();
    if (record)
      window.open(VarnelleEmpire.el('calculator').getAttribute('href') + '#' + record, '_blank');
  },
});
