// The decision panels of the planner page.
VarnelleEmpire.views.push({
});
