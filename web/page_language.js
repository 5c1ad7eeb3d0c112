// The language a page speaks, for both pages: the browser's languages, or the one this tab's
// page was opened again in, until the player chooses one in the page's list, which the
// browser remembers for both pages.
/* exported VarnelleLanguage */
var VarnelleLanguage = {
  KEY: 'varnelle-language', // where the language chosen on either page is remembered

  // What this tab's page was opened again with ({language, ...}): kept in its history entry,
  // which a reload keeps and a page newly opened starts without.
  opened: function() {
    var state = history.state;
    return state && typeof state === 'object' ? state : {};
  },

  // The languages to try in turn: the one this tab's page was last opened in, then the
  // browser's. The one remembered in storage is not read here: reaching storage for the first
  // time holds a page's start up, so it is read once the page is shown (whenShown).
  preferred: function() {
    var opened = VarnelleLanguage.opened().language;
    var languages = Array.prototype.slice.call(navigator.languages || [navigator.language || '']);
    return typeof opened === 'string' && opened ? [opened].concat(languages) : languages;
  },

  // Calls back once the page is painted: a frame's callbacks run before it is painted, and a
  // task queued from one after; a page out of sight has no frames, nor anything to hold up.
  whenShown: function(callback) {
    var later = function() { setTimeout(callback, 0); };
    if (document.hidden) later();
    else requestAnimationFrame(later);
  },

  // The language remembered, where it is one of codes; null where none is, or no storage.
  remembered: function(codes) {
    var chosen = null;
    try {
      chosen = localStorage.getItem(VarnelleLanguage.KEY);
    } catch (e) {
      // No storage for the page: the browser's languages alone.
    }
    return codes.indexOf(chosen) >= 0 ? chosen : null;
  },

  remember: function(code) {
    try {
      localStorage.setItem(VarnelleLanguage.KEY, code);
    } catch (e) {
      // Not remembered: the page still opens in it this once.
    }
  },

  // Opens the page again with state ({language, ...}) in its history entry, so that the
  // language holds for this tab even where storage refuses to remember it.
  reopen: function(state) {
    try {
      history.replaceState(state, '');
    } catch (e) {
      // No history entry to keep it in: the page opens as the browser's language says.
    }
    location.reload();
  },
};
