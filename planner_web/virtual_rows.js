// A long table that keeps in the document only its rows in sight and a few either side, so
// that a thousand cities are laid out as fast as thirty. Its rows are all of one height: a
// blank row before them and one after them, drawn by the style sheet, stand for the rows not
// there, so that the scroll bar is the whole table's. The body holds only rows, in order,
// from first to last (not included).
//   body: the table's tbody; scroller: what scrolls it; and what the table's owner does:
//   make(index), the row of that index; fill(row, index), the same written into a row made
//   before (where the owner can, rows kept are written anew rather than made anew, which
//   lays out only what changed); leave(row), the row with the focus is about to go
//   out of the document; shown(), other rows are in the document; fixed, its columns are
//   as wide whatever their rows hold, so that once laid out they may stay so (a cell that
//   changes is then laid out without the rest of the table).
VarnelleEmpire.VirtualRows = function(body, scroller, owner) {
  var rows = this, nothing = function() {};
  rows.body = body;
  rows.scroller = scroller;
  rows.make = owner.make;
  rows.fill = owner.fill;
  rows.leave = owner.leave || nothing;
  rows.shown = owner.shown || nothing;
  rows.fixed = !!owner.fixed;
  rows.frozen = false;
  rows.count = 0;
  rows.first = 0;
  rows.last = 0;
  // Kept from the last layout, so that drawing the rows anew makes the browser lay out
  // nothing before it would anyway: a row's height, where the rows begin in the scroller,
  // how much of it shows and how far it is scrolled.
  rows.height = 0;
  rows.offset = 0;
  rows.sight = 0;
  rows.scrolled = 0;
  body.classList.add('virtual-rows');
  scroller.style.overflowAnchor = 'none';
  if (!document.getElementById('virtual-rows-style')) {
    var style = document.createElement('style');
    style.id = 'virtual-rows-style';
    style.textContent = '.virtual-rows::before, .virtual-rows::after { content: ""; ' +
      'display: table-row; } .virtual-rows::before { height: var(--rows-before, 0); } ' +
      '.virtual-rows::after { height: var(--rows-after, 0); }';
    document.head.appendChild(style);
  }
  scroller.addEventListener('scroll', function() { rows.onScroll(); });
  // Called once laid out, before the frame is painted: the sizes are measured then.
  new ResizeObserver(function() { rows.measure(); }).observe(scroller);
  var resized = new ResizeObserver(function() { rows.measure(); });
  resized.observe(body);
  resized.observe(body.closest('table').tHead);
};

VarnelleEmpire.VirtualRows.prototype = {
  GUESS: 26, // a row's height in pixels until one is laid out
  MARGIN: 20, // rows kept either side of those in sight

  // The columns have changed: they are laid out anew from what they hold.
  thaw: function() {
    var table = this.body.closest('table');
    table.style.tableLayout = table.style.width = '';
    Array.prototype.forEach.call(table.tHead.rows[0].cells, function(cell) {
      cell.style.width = '';
    });
    this.frozen = false;
  },

  // The columns as wide as they are laid out now, and the table laid out by them alone.
  freeze: function() {
    var table = this.body.closest('table'), cells = table.tHead.rows[0].cells;
    var widths = Array.prototype.map.call(cells, function(cell) {
      return cell.getBoundingClientRect().width;
    });
    var width = table.getBoundingClientRect().width;
    Array.prototype.forEach.call(cells, function(cell, n) { cell.style.width = widths[n] + 'px'; });
    table.style.width = width + 'px';
    table.style.tableLayout = 'fixed';
    this.frozen = true;
  },

  // All rows anew (what they show has changed), count of them in all; made anew, not
  // written into those there, where anew is given (the row is made another way now).
  reset: function(count, anew) {
    this.count = count;
    if (anew || !this.fill) {
      this.body.replaceChildren();
      this.first = this.last = 0;
    }
    var at = this.inSight();
    var keptFirst = Math.max(this.first, at.first), keptLast = Math.min(this.last, at.last);
    this.show(at);
    for (var n = keptFirst; n < keptLast; ++n) this.fill(this.row(n), n);
  },

  // The row of the index given, if it is in the document.
  row: function(index) {
    return index >= this.first && index < this.last ? this.body.rows[index - this.first] : null;
  },

  // The row of the index given, put into the document and scrolled into sight if it is not.
  reveal: function(index) {
    if (index < 0 || index >= this.count) return null;
    var row = this.row(index);
    if (row) return row;
    var at = this.inSight(), span = at.last - at.first;
    var first = Math.max(0, index - (index < at.first ? this.MARGIN : span - this.MARGIN));
    this.show({first: first, last: Math.min(this.count, first + span)});
    row = this.row(index);
    row.scrollIntoView({block: 'nearest'});
    return row;
  },

  // Back to the first row (the rows follow when they are next shown).
  toTop: function() {
    this.scroller.scrollTop = this.scrolled = 0;
  },

  // The rows in sight and the margin either side, by what is known of the layout; top and
  // bottom are the rows in sight alone. Before the first layout the screen's height stands
  // for what shows: asking for the window's would lay out the page while it is still without
  // its rows, and once more when they are in.
  inSight: function() {
    var height = this.height || this.GUESS;
    var shown = this.sight || window.screen.height;
    var top = Math.max(0, Math.floor((this.scrolled - this.offset) / height));
    var bottom = Math.min(this.count, Math.ceil((this.scrolled - this.offset + shown) / height));
    return {top: top, bottom: bottom, first: Math.max(0, top - this.MARGIN),
            last: Math.min(this.count, Math.max(0, bottom + this.MARGIN))};
  },

  // Rows from first to last in the document: those still wanted stay as they are.
  show: function(at) {
    var body = this.body, first = at.first, last = Math.max(at.first, at.last);
    if (first >= this.last || last <= this.first) {
      body.replaceChildren();
      this.first = this.last = first;
    }
    while (this.first < first && this.first < this.last) {
      body.firstElementChild.remove();
      ++this.first;
    }
    while (this.last > last && this.last > this.first) {
      body.lastElementChild.remove();
      --this.last;
    }
    if (this.first === this.last) this.first = this.last = first;
    var before = document.createDocumentFragment();
    for (var n = first; n < this.first; ++n) before.appendChild(this.make(n));
    body.prepend(before);
    var after = document.createDocumentFragment();
    for (n = this.last; n < last; ++n) after.appendChild(this.make(n));
    body.append(after);
    this.first = first;
    this.last = last;
    this.spread();
    this.shown();
  },

  // The blank rows as high as the rows they stand for.
  spread: function() {
    var height = this.height || this.GUESS;
    this.body.style.setProperty('--rows-before', this.first * height + 'px');
    this.body.style.setProperty('--rows-after', (this.count - this.last) * height + 'px');
  },

  // The scroller moved: once the rows in sight come near the end of those in the document,
  // the rows round them are put in, the focus first moved off a row about to go.
  onScroll: function() {
    this.scrolled = this.scroller.scrollTop;
    var at = this.inSight(), near = this.MARGIN / 2;
    if ((this.first === 0 || at.top >= this.first + near) &&
        (this.last === this.count || at.bottom <= this.last - near))
      return;
    var focused = this.body.contains(document.activeElement) &&
                  document.activeElement.closest('tr');
    if (focused) {
      var index = this.first + Array.prototype.indexOf.call(this.body.rows, focused);
      if (index < at.first || index >= at.last) this.leave(focused);
    }
    this.show(this.inSight());
  },

  // What the last layout gives: a row's height, where the rows begin and how much shows. Where
  // it differs from what the rows were placed by, they are placed again.
  measure: function() {
    var rows = this.body.rows, scroller = this.scroller;
    if (!scroller.isConnected || !rows.length || !scroller.clientHeight) return;
    var height = rows.length > 1
      ? rows[1].getBoundingClientRect().top - rows[0].getBoundingClientRect().top
      : rows[0].getBoundingClientRect().height;
    var offset = this.body.getBoundingClientRect().top - scroller.getBoundingClientRect().top +
                 scroller.scrollTop;
    if (!(height > 0)) return;
    // What is scrolled into sight comes clear of the headings and the first column, which
    // stay in sight. All is read before anything is written, which would lay the table out
    // again for the next read.
    var head = this.body.closest('table').tHead, padding = {
      scrollPaddingTop: head.offsetHeight + 'px',
      scrollPaddingLeft: head.rows[0].cells[0].offsetWidth + 'px'};
    var sight = scroller.clientHeight, scrolled = scroller.scrollTop;
    if (this.fixed && !this.frozen) this.freeze();
    Object.keys(padding).forEach(function(side) {
      if (scroller.style[side] !== padding[side]) scroller.style[side] = padding[side];
    });
    var changed = Math.abs(height - this.height) > 0.01 || Math.abs(offset - this.offset) > 0.5 ||
                  sight !== this.sight;
    this.height = height;
    this.offset = offset;
    this.sight = sight;
    this.scrolled = scrolled;
    if (!changed) return;
    this.spread();
    this.show(this.inSight());
  },
};
