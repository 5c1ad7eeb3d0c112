// The map of the planner page, as the desktop's: the core's colours of the corruption a new
// city would have, with contours, the cities' markers and their names where the core places
// them, the corner labels, the legends, and the readout under the pointer. What a click, a
// drag, Ctrl+click, a long press, the wheel, a pinch and the arrows do is the core's map
// interaction, as on the desktop: the script hands it the events and draws what it says (a
// finger's tap on the ground shows its readout).
VarnelleEmpire.views.push({
  // The map takes the panel's room; its key (the colours, the markers, the readout) goes in a
  // strip under it, where it never hides a city, and only the notes lie over the map, where
  // the core lays them out beside the diamond.
  STYLE:
    '.map-area { position: relative; flex: 1; min-height: 12em; overflow: hidden; }' +
    '.map-area #map { position: absolute; left: 0; top: 0; width: 100%; height: 100%;' +
    '  touch-action: none; cursor: crosshair; }' +
    '.map-area #map:focus-visible { outline: 2px solid var(--link); outline-offset: -2px; }' +
    '.map-area #map.panning { cursor: grabbing; }' +
    '.map-notes { position: absolute; left: 0; top: 0; font-size: 12px;' +
    '  color: var(--refused); pointer-events: none; }' +
    '.map-notes div { position: absolute; white-space: nowrap; padding: 1px 6px;' +
    '  background: var(--panel); border: 1px solid var(--rule); border-radius: 3px; }' +
    '.map-key { display: flex; flex-wrap: wrap; gap: 6px; margin: 6px 0 0; font-size: 12px;' +
    '  line-height: 1.35; }' +
    '.map-box { padding: 4px 8px; border: 1px solid var(--rule); border-radius: 4px;' +
    '  white-space: nowrap; }' +
    '.map-legend .bar { display: block; margin: 3px 0 0; }' +
    '.map-legend .assumed { color: var(--muted); }' +
    '.map-markers { display: grid; grid-template-columns: auto auto; gap: 0 10px;' +
    '  align-content: start; }' +
    '.map-markers div { display: flex; align-items: center; gap: 4px; }' +
    '.map-fits { display: flex; flex-direction: column; gap: 4px; border: 0; padding: 0; }' +
    '.map-readout { flex: 1; min-width: 15em; height: calc(3 * 1.35em + 10px);' +
    '  white-space: pre-line; font-variant-numeric: tabular-nums; }' +
    '@media (max-width: 700px) { .map-key { font-size: 11px; gap: 4px; }' +
    '  .map-box { padding: 2px 6px; } }',
  LONG_PRESS: 600, // ms a finger rests on the ground to found a city there
  FITS: ['fitEmpire', 'wholeMap'], // the core's commands of the map's view
  /** @type {Object<string, ArrowWay>} */
  ARROWS: {ArrowUp: 'up', ArrowDown: 'down', ArrowRight: 'right', ArrowLeft: 'left'}, // by key
  // How the markers, names and legends look, as the core has it for both views: asked once.
  style: null,

  widths: {},      // the width of each name drawn, by name
  pointers: {},    // the pointers down on the map, by id
  gesture: null,   // what the pointers down are doing: a city's drag, a pan or a pinch
  image: null,
  measures: true,  // the map takes the size the page lays out for it

  wire: function() {
    var P = VarnelleEmpire, view = this, canvas = P.el('map');
    view.style = JSON.parse(P.core.mapStyle());
    var style = document.createElement('style');
    style.textContent = view.STYLE;
    document.head.appendChild(style);
    var area = document.createElement('div');
    area.className = 'map-area';
    canvas.replaceWith(area);
    area.appendChild(canvas);
    view.canvas = canvas;
    view.notes = document.createElement('div');
    view.notes.className = 'map-notes';
    view.notes.setAttribute('role', 'status');
    area.appendChild(view.notes);
    var key = document.createElement('div');
    key.className = 'map-key';
    area.after(key);
    view.fits = view.box(key, 'map-fits');
    view.FITS.forEach(function(name) {
      var command = P.commandList().find(function(a) { return a.key === name; });
      var button = document.createElement('button');
      button.type = 'button';
      button.id = 'map-' + name;
      button.textContent = command.words;
      button.addEventListener('click', function() { view.fit(name); });
      view.fits.appendChild(button);
      P.describe(button, name);
    });
    view.legend = view.box(key, 'map-legend');
    view.markerLegend = view.box(key, 'map-markers');
    view.readout = view.box(key, 'map-readout');
    view.readout.id = 'map-readout';
    view.readout.setAttribute('aria-live', 'off');
    canvas.tabIndex = 0;
    canvas.setAttribute('role', 'img');
    view.dark = window.matchMedia && window.matchMedia('(prefers-color-scheme: dark)');
    if (view.dark && view.dark.addEventListener)
      view.dark.addEventListener('change', function() {
        view.legendKey = '';
        view.colourCache = null;
        view.render();
      });
    // The map's size in whole CSS pixels, kept as the page lays out its area, so that drawing
    // never asks for it; the canvas takes exactly that size.
    view.size = {width: 0, height: 0};
    if (window.ResizeObserver) {
      new ResizeObserver(function(entries) {
        var box = entries[0].contentRect;
        var size = {width: Math.floor(box.width), height: Math.floor(box.height)};
        // The first report of a canvas already drawn at its size changes nothing.
        if (view.drawn && size.width === view.size.width && size.height === view.size.height)
          return;
        view.size = size;
        view.render();
      }).observe(area);
    }
    view.followRatio();

    canvas.addEventListener('pointerdown', function(e) { view.onDown(e); });
    canvas.addEventListener('pointermove', function(e) { view.onMove(e); });
    canvas.addEventListener('pointerup', function(e) { view.onUp(e); });
    canvas.addEventListener('pointercancel', function(e) { view.onUp(e); });
    canvas.addEventListener('pointerleave', function(e) {
      if (e.pointerType === 'mouse') view.readout.textContent = '';
    });
    canvas.addEventListener('contextmenu', function(e) { e.preventDefault(); });
    canvas.addEventListener('wheel', function(e) { view.onWheel(e); }, {passive: false});
    canvas.addEventListener('keydown', function(e) { view.onKey(e); });
  },

  // Device pixels to a CSS pixel: 2 on most phones and high-density screens, and it changes
  // with the browser's zoom or on another screen. The map is drawn again whenever it does.
  ratio: function() {
    return window.devicePixelRatio || 1;
  },

  followRatio: function() {
    var view = this;
    if (!window.matchMedia) return;
    var now = window.matchMedia('(resolution: ' + view.ratio() + 'dppx)');
    var changed = function() {
      now.removeEventListener('change', changed);
      view.followRatio();
      view.render();
    };
    now.addEventListener('change', changed);
  },

  // A canvas of the CSS size given whose pixels are the screen's, and its context drawing in
  // CSS pixels.
  sharp: function(canvas, width, height) {
    var ratio = this.ratio();
    canvas.width = Math.round(width * ratio);
    canvas.height = Math.round(height * ratio);
    canvas.style.width = width + 'px';
    canvas.style.height = height + 'px';
    var g = canvas.getContext('2d');
    g.scale(canvas.width / width, canvas.height / height);
    return g;
  },

  box: function(area, className) {
    var box = document.createElement('div');
    box.className = 'map-box ' + className;
    area.appendChild(box);
    return box;
  },

  // The page's colours, so that the names and labels read on a light page and a dark one
  // (the style's where the page has none), and the selection's ring for the page's scheme.
  // Read once and again when the scheme changes: reading a style lays the page out, which a
  // drag's step cannot afford.
  colours: function() {
    if (this.colourCache) return this.colourCache;
    var style = getComputedStyle(this.canvas.parentNode);
    var dark = !!(this.dark && this.dark.matches), label = this.style.label;
    var ring = this.style.ring;
    return this.colourCache = {ink: style.getPropertyValue('--text').trim() || label.ink,
            halo: style.getPropertyValue('--panel').trim() || label.halo,
            muted: style.getPropertyValue('--muted').trim() || label.ink,
            selected: dark ? ring.colourOnDark : ring.colour, dark: dark};
  },

  render: function() {
    var P = VarnelleEmpire, view = this, canvas = view.canvas;
    if (!canvas || !P.core) return;
    var c = view.colours();
    // The legends first: what they hold sets the room the map has, which is then measured
    // once, the map drawn at the size it keeps.
    view.renderLegends(JSON.parse(P.core.mapTexts()), c);
    var area = canvas.parentNode;
    if (!view.size.width) {
      // As the size observer reports it, so that its first report finds the map drawn.
      var box = area.getBoundingClientRect();
      view.size = {width: Math.floor(box.width), height: Math.floor(box.height)};
    }
    var width = view.size.width, height = view.size.height;
    if (!width || !height) return;
    // The backing store in the screen's pixels, the canvas in whole CSS pixels: the core's
    // geometry, the markers and the pointer stay in CSS pixels.
    var ratio = view.ratio();
    var deviceWidth = Math.round(width * ratio), deviceHeight = Math.round(height * ratio);
    if (canvas.width !== deviceWidth) canvas.width = deviceWidth;
    if (canvas.height !== deviceHeight) canvas.height = deviceHeight;
    if (view.styled !== width + 'x' + height) {
      view.styled = width + 'x' + height;
      canvas.style.width = width + 'px';
      canvas.style.height = height + 'px';
    }
    var g = canvas.getContext('2d');
    var map = JSON.parse(P.core.map(width, height, P.selected === undefined ? -1 : P.selected));
    // At one device pixel to a CSS pixel the core's colours go to the canvas as they lie in its
    // memory, with no copy; else they are spread over the screen's pixels first.
    var pixels = P.core.mapPixels();
    if (deviceWidth === width && deviceHeight === height) {
      g.putImageData(new ImageData(new Uint8ClampedArray(pixels.buffer, pixels.byteOffset,
                                                         pixels.length), width, height), 0, 0);
    } else {
      if (!view.image || view.image.width !== deviceWidth || view.image.height !== deviceHeight)
        view.image = g.createImageData(deviceWidth, deviceHeight);
      view.spread(pixels, width, height);
      g.putImageData(view.image, 0, 0);
    }
    view.pixels = {x: deviceWidth / width, y: deviceHeight / height};
    g.setTransform(view.pixels.x, 0, 0, view.pixels.y, 0, 0);
    view.drawn = true;
    view.paintOutline(g, map.outline, c);
    g.font = view.style.label.font;
    var cornerWidths = map.corners.map(function(corner) {
      return g.measureText(corner.text).width + 2;
    });
    view.paintCorners(g, map.corners, c);
    view.markers = P.core.mapMarkers().slice();
    view.placeNotes(cornerWidths);
    view.paintNames(g, map, cornerWidths, c);
    view.scale = map.scale;
    view.paintMarkers(g, view.markers, c);
  },

  // The colours worked out at CSS pixels, which a drag step can afford, each spread over the
  // screen's pixels it covers (a smoothed scale costs a step several times as much): whole
  // rows copied where a row of the screen repeats the one above it.
  spread: function(pixels, width, height) {
    var view = this, image = view.image, deviceWidth = image.width, deviceHeight = image.height;
    var from = new Uint32Array(pixels.buffer, pixels.byteOffset, width * height);
    var to = new Uint32Array(image.data.buffer, image.data.byteOffset, deviceWidth * deviceHeight);
    if (!view.columns || view.columns.length !== deviceWidth || view.columns.width !== width) {
      view.columns = new Int32Array(deviceWidth);
      view.columns.width = width;
      for (var x = 0; x < deviceWidth; ++x)
        view.columns[x] = Math.min(width - 1, Math.floor(x * width / deviceWidth));
    }
    var columns = view.columns, last = -1;
    for (var y = 0; y < deviceHeight; ++y) {
      var row = Math.min(height - 1, Math.floor(y * height / deviceHeight)), at = y * deviceWidth;
      if (row === last) {
        to.copyWithin(at, at - deviceWidth, at);
        continue;
      }
      last = row;
      for (var x2 = 0, start = row * width; x2 < deviceWidth; ++x2)
        to[at + x2] = from[start + columns[x2]];
    }
  },

  // Where a city's marker was last drawn, in the canvas's pixels; nothing out of view.
  pointOf: function(city) {
    for (var m = this.markers || [], k = 0; k < m.length; k += 5) {
      if (m[k + 4] === city) return {x: m[k], y: m[k + 1]};
    }
    return null;
  },

  paintOutline: function(g, o, c) {
    g.beginPath();
    g.moveTo(o[0], o[1]);
    for (var k = 2; k < 8; k += 2) g.lineTo(o[k], o[k + 1]);
    g.closePath();
    g.strokeStyle = c.muted;
    g.lineWidth = 1;
    g.stroke();
  },

  paintCorners: function(g, corners, c) {
    g.fillStyle = c.ink;
    g.textBaseline = 'middle';
    corners.forEach(function(corner) {
      g.textAlign = corner.align > 0 ? 'left' : corner.align < 0 ? 'right' : 'center';
      g.fillText(corner.text, corner.x, corner.y);
    });
    g.textAlign = 'left';
  },

  // The notes where the core lays them out, in full or folded (the whole in the tip), or
  // not at all where no place beside the map or off its cities is left.
  placeNotes: function(cornerWidths) {
    var view = this, notes = view.noteBoxes || [];
    if (!notes.length) return;
    // Measured once they can be: a map out of sight (a phone's other panel) lays out nothing.
    if (!view.noteSizes.length || !view.noteSizes[0]) {
      view.noteSizes = [];
      notes.forEach(function(note) {
        note.box.hidden = false;
        note.box.textContent = note.full;
        view.noteSizes.push(note.box.offsetWidth, note.box.offsetHeight);
        note.box.textContent = note.folded;
        view.noteSizes.push(note.box.offsetWidth, note.box.offsetHeight);
      });
    }
    var places = VarnelleEmpire.core.mapLayOutNotes(new Float64Array(view.noteSizes),
                                                    new Float64Array(cornerWidths),
                                                    view.style.label.height);
    notes.forEach(function(note, k) {
      var p = places.subarray(6 * k, 6 * k + 6);
      note.box.hidden = !p[0];
      note.box.textContent = p[1] ? note.folded : note.full;
      note.box.style.left = p[2] + 'px';
      note.box.style.top = p[3] + 'px';
    });
  },

  // The names of the cities in view, each measured once, placed by the core where they have
  // room off every marker, corner label and note, some with a line leading to them, and
  // drawn in a halo of the page's colour.
  paintNames: function(g, map, cornerWidths, c) {
    var view = this, names = map.names, widths = new Float64Array(names.length);
    var label = view.style.label;
    names.forEach(function(name, k) {
      var w = view.widths[name];
      if (w === undefined) {
        if (Object.keys(view.widths).length > 4096) view.widths = {};
        w = view.widths[name] = g.measureText(name).width + 4;
      }
      widths[k] = w;
    });
    var placed = VarnelleEmpire.core.mapPlaceNames(widths, label.height,
                                                   new Float64Array(cornerWidths));
    g.textBaseline = 'middle';
    g.lineJoin = 'round';
    g.lineCap = 'round';
    view.drawnNames = [];
    for (var k = 0; k < names.length; ++k) {
      var p = placed.subarray(7 * k, 7 * k + 7);
      if (isNaN(p[0])) continue;
      view.drawnNames.push({city: view.markers[5 * k + 4], left: p[0], top: p[1], width: widths[k],
                            height: label.height, leader: p[2] ? [p[3], p[4], p[5], p[6]] : null});
      if (p[2]) {
        g.beginPath();
        g.moveTo(p[3], p[4]);
        g.lineTo(p[5], p[6]);
        g.lineWidth = label.haloWidth;
        g.strokeStyle = c.halo;
        g.stroke();
        g.lineWidth = 1;
        g.strokeStyle = c.ink;
        g.stroke();
      }
      var y = p[1] + label.height / 2;
      g.lineWidth = label.haloWidth;
      g.strokeStyle = c.halo;
      g.fillStyle = c.ink;
      g.strokeText(names[k], p[0] + 2, y);
      g.fillText(names[k], p[0] + 2, y);
    }
  },

  // The selection's ring under the markers, then the markers layer by layer as the style
  // has them (the cities, the palace, the capital), so that no neighbour hides a seat. A dot
  // is drawn once and stamped at each city's pixel: a thousand stamps cost a drag step less
  // than a thousand circles, the more so on a screen of more pixels.
  paintMarkers: function(g, m, c) {
    var view = this, n = m.length / 5, k, px = view.pixels.x, py = view.pixels.y;
    for (k = 0; k < n; ++k) {
      if (m[5 * k + 3]) view.ring(g, m[5 * k], m[5 * k + 1], m[5 * k + 2], c);
    }
    var markers = view.style.markers, seats = markers.map(function(marker, seat) {
      return seat;
    }).sort(function(a, b) { return markers[a].layer - markers[b].layer; });
    seats.forEach(function(seat) {
      if (markers[seat].shape === 'dot') {
        var dot = view.dot(seat, px);
        g.setTransform(1, 0, 0, 1, 0, 0);
        for (k = 0; k < n; ++k) {
          if (m[5 * k + 2] === seat)
            g.drawImage(dot.canvas, Math.round(m[5 * k] * px - dot.middle),
                        Math.round(m[5 * k + 1] * py - dot.middle));
        }
        g.setTransform(px, 0, 0, py, 0, 0);
        return;
      }
      for (k = 0; k < n; ++k) {
        if (m[5 * k + 2] === seat) view.shape(g, seat, m[5 * k], m[5 * k + 1]);
      }
    });
  },

  // A seat's dot in the screen's pixels, at ratio device pixels to a CSS pixel, and the
  // distance from its corner to its middle: an even number of CSS pixels wide, room for its
  // reach and a pixel round it.
  dot: function(seat, ratio) {
    var cache = this.dotCache || (this.dotCache = {});
    if (cache[seat] && cache[seat].ratio === ratio) return cache[seat];
    var reach = this.style.markers[seat].reach;
    var canvas = document.createElement('canvas');
    var size = Math.ceil((2 * Math.ceil(reach) + 2) * ratio);
    canvas.width = canvas.height = size;
    var g = canvas.getContext('2d');
    g.scale(ratio, ratio);
    this.shape(g, seat, size / 2 / ratio, size / 2 / ratio);
    return cache[seat] = {canvas: canvas, ratio: ratio, middle: size / 2};
  },

  ring: function(g, x, y, seat, c) {
    var ring = this.style.ring;
    g.beginPath();
    g.arc(x, y, this.style.markers[seat].reach + ring.offset, 0, 2 * Math.PI);
    g.strokeStyle = c.selected;
    g.lineWidth = ring.width;
    g.stroke();
  },

  // A seat's marker at a point, as the style draws it: the capital's star, the palace's
  // square (their corners round the centre) or a city's dot.
  shape: function(g, seat, x, y) {
    var style = this.style, marker = style.markers[seat], corners = marker.corners;
    g.lineWidth = style.outlineWidth;
    g.strokeStyle = style.outline;
    g.beginPath();
    if (marker.shape === 'dot') {
      g.arc(x, y, marker.size, 0, 2 * Math.PI);
    } else {
      for (var k = 0; k < corners.length; k += 2) g.lineTo(x + corners[k], y + corners[k + 1]);
      g.closePath();
    }
    g.fillStyle = marker.fill;
    g.fill();
    g.stroke();
  },

  // The colours' legend with what they assume of the new city, the notes on what keeps the
  // map from being read, and the markers' legend: built again only when their words change.
  renderLegends: function(t, c) {
    var view = this, narrow = window.matchMedia('(max-width: 700px)').matches;
    // The bar's width follows the page's: a legend built on a phone is built again wide.
    var key = JSON.stringify([t.title, t.built, t.flags, t.notes, c.dark, view.ratio(), narrow]);
    view.canvas.title = t.hint;
    view.canvas.setAttribute('aria-label', t.hint);
    if (key === view.legendKey) return;
    view.legendKey = key;
    var title = document.createElement('div');
    title.textContent = t.title;
    var bar = document.createElement('canvas');
    bar.className = 'bar';
    var legend = view.style.legend;
    var barWidth = narrow ? legend.narrowBarWidth : legend.barWidth;
    var tickBottom = legend.barHeight + legend.tick;
    var g = view.sharp(bar, barWidth + 16, tickBottom + 15), hex = function(n) {
      return '#' + ('00000' + n.toString(16)).slice(-6);
    };
    for (var x = 0; x < barWidth; ++x) {
      g.fillStyle = hex(t.colours[Math.floor(x * 100 / (barWidth - 1))]);
      g.fillRect(8 + x, 0, 1, legend.barHeight);
    }
    g.font = legend.tickFont;
    g.textAlign = 'center';
    g.textBaseline = 'top';
    t.steps.forEach(function(step) {
      var sx = 8 + Math.round(step * (barWidth - 1) / 100) + 0.5;
      g.fillStyle = hex(t.contour);
      g.fillRect(sx - 0.5, 0, 1, tickBottom);
      g.fillStyle = c.ink;
      g.fillText(String(step), sx, tickBottom + 1);
    });
    var built = document.createElement('div'), flags = document.createElement('div');
    built.className = flags.className = 'assumed';
    built.textContent = t.built;
    flags.textContent = t.flags;
    view.legend.replaceChildren(title, bar, built, flags);
    // Each note measured once in full and folded, for the core to lay them out.
    view.noteSizes = [];
    view.noteBoxes = t.notes.map(function(note, k) {
      var line = document.createElement('div');
      line.title = note;
      view.notes.appendChild(line);
      return {box: line, full: note, folded: t.foldedNotes[k]};
    });
    view.notes.replaceChildren.apply(view.notes, view.noteBoxes.map(function(note) {
      return note.box;
    }));

    view.markerLegend.replaceChildren.apply(view.markerLegend, t.markers.map(function(row) {
      var line = document.createElement('div'), icon = document.createElement('canvas');
      var swatch = legend.swatch, middle = swatch / 2;
      var ig = view.sharp(icon, swatch, swatch);
      if (row.selected) view.ring(ig, middle, middle, row.seat, {selected: c.selected});
      view.shape(ig, row.seat, middle, middle);
      var words = document.createElement('span');
      words.textContent = row.text;
      line.append(icon, words);
      return line;
    }));
  },

  at: function(e) {
    var rect = this.canvas.getBoundingClientRect();
    return {x: e.clientX - rect.left, y: e.clientY - rect.top};
  },

  // What the core said of an act on the map: the city to select (a new one with the table
  // made again), the status line's words, and the view drawn again where it moved.
  follow: function(reply) {
    var P = VarnelleEmpire, view = this;
    if (reply.founded) {
      P.selected = reply.select;
      P.update();
    } else if (reply.select >= 0) {
      P.select(reply.select, true);
    } else if (reply.redraw) {
      view.render();
    }
    if (reply.said) P.say(reply.status, reply.refused);
    return reply;
  },

  onDown: function(e) {
    var P = VarnelleEmpire, view = this, at = view.at(e);
    if (e.pointerType === 'mouse' && e.button !== 0) return;
    view.canvas.focus({preventScroll: true});
    try { view.canvas.setPointerCapture(e.pointerId); } catch (err) { /* a pointer no longer down */ }
    view.pointers[e.pointerId] = at;
    view.stopLongPress();
    var ids = Object.keys(view.pointers);
    if (ids.length === 2) {
      view.endGesture();
      view.gesture = {kind: 'pinch', span: view.span(), middle: view.middle()};
      return;
    }
    if (ids.length > 2) return;
    var found = e.ctrlKey || e.metaKey;
    var reply = view.follow(JSON.parse(P.core.mapPress(at.x, at.y, found,
                                                       e.pointerType === 'touch')));
    if (reply.dragging) {
      view.gesture = {kind: 'city', moved: false};
    } else if (!found) {
      view.gesture = {kind: 'pan'};
      view.canvas.classList.add('panning');
      if (e.pointerType === 'touch')
        view.longPress = setTimeout(function() {
          view.longPress = null;
          var held = view.gesture;
          var founding = JSON.parse(P.core.mapLongPress(at.x, at.y));
          if (founding.select < 0 && !founding.said) return;
          if (held === view.gesture) view.endGesture();
          view.follow(founding);
        }, view.LONG_PRESS);
    }
  },

  onMove: function(e) {
    var P = VarnelleEmpire, view = this, at = view.at(e), gesture = view.gesture;
    if (e.pointerType !== 'touch') view.showReadout(at);
    if (!(e.pointerId in view.pointers)) return;
    view.pointers[e.pointerId] = at;
    if (!gesture) return;
    if (gesture.kind === 'pinch') {
      var span = view.span(), middle = view.middle();
      view.follow(JSON.parse(P.core.mapPinch(gesture.span > 0 ? span / gesture.span : 1,
                                             middle.x, middle.y, middle.x - gesture.middle.x,
                                             middle.y - gesture.middle.y)));
      gesture.span = span;
      gesture.middle = middle;
    } else if (gesture.kind === 'city') {
      view.dragTo(at);
    } else if (gesture.kind === 'pan') {
      view.follow(JSON.parse(P.core.mapMoveTo(at.x, at.y)));
    }
  },

  // A step of a city's drag: the core moves it, the table takes the cells that changed, and
  // the map is drawn again. The panels, which work out the whole empire, wait for the drag
  // to end, as the desktop's do: a step must fit in a frame.
  dragTo: function(at) {
    var P = VarnelleEmpire, view = this;
    var reply = JSON.parse(P.core.mapMoveTo(at.x, at.y));
    if (reply.said) P.say(reply.status, reply.refused);
    if (!reply.moved) return;
    view.gesture.moved = true;
    var sight = P.rows.inSight();
    view.patchTable(P.core.mapChangedCells(sight.top, sight.bottom));
    view.render();
  },

  // The table's changed cells only, written in place: lines of city, column and text. Only
  // the rows in sight are written while the drag goes on (each cell written costs its own
  // layout); one that comes into sight is written at the next step, and the table is made
  // anew when the drag ends.
  patchTable: function(changes) {
    var rows = VarnelleEmpire.rows;
    if (!changes) return;
    var lines = changes.split('\n');
    for (var k = 0; k < lines.length; ++k) {
      if (!lines[k]) continue;
      var f = lines[k].split('\t'), row = rows.row(Number(f[0]));
      var cell = row && row.cells[Number(f[1])];
      if (!cell) continue;
      var shown = cell.firstElementChild;
      if (shown.tagName === 'SPAN') shown.textContent = f[2];
      else if (shown.type !== 'checkbox') shown.value = shown.dataset.value = f[2];
    }
  },

  onUp: function(e) {
    var view = this;
    if (!(e.pointerId in view.pointers)) return;
    delete view.pointers[e.pointerId];
    view.stopLongPress();
    if (view.gesture && view.gesture.kind === 'pinch') {
      if (Object.keys(view.pointers).length < 2) view.gesture = null;
      return;
    }
    // A finger has no pointer to rest over the ground: a tap there shows its readout.
    if (view.endGesture().tapped) view.showReadout(view.at(e));
  },

  // The drag under way ends: a city's drag is one edit, and the page shows it whole.
  endGesture: function() {
    var P = VarnelleEmpire, gesture = this.gesture;
    this.gesture = null;
    this.canvas.classList.remove('panning');
    var reply = JSON.parse(P.core.mapRelease());
    if (gesture && gesture.kind === 'city' && gesture.moved) P.update();
    else if (reply.redraw) this.render();
    return reply;
  },

  stopLongPress: function() {
    clearTimeout(this.longPress);
    this.longPress = null;
  },

  showReadout: function(at) {
    this.readout.textContent = VarnelleEmpire.core.mapReadout(at.x, at.y);
  },

  span: function() {
    var p = Object.values(this.pointers);
    return Math.hypot(p[0].x - p[1].x, p[0].y - p[1].y);
  },

  middle: function() {
    var p = Object.values(this.pointers);
    return {x: (p[0].x + p[1].x) / 2, y: (p[0].y + p[1].y) / 2};
  },

  onWheel: function(e) {
    e.preventDefault();
    var at = this.at(e), notches = -e.deltaY / (e.deltaMode === 1 ? 3 : 100);
    if (!notches) return;
    this.follow(JSON.parse(VarnelleEmpire.core.mapWheel(notches, at.x, at.y)));
    this.showReadout(at);
  },

  // The map's view fitted as the command of that name asks.
  fit: function(name) {
    var core = VarnelleEmpire.core;
    this.follow(JSON.parse(name === 'fitEmpire' ? core.mapFitEmpire() : core.mapWholeMap()));
  },

  // An arrow steps the selected city, an edit of its own; a step refused says why. The fits'
  // shortcuts are the map's while it has the focus: elsewhere the browser keeps Ctrl+0 for its
  // own zoom.
  onKey: function(e) {
    var P = VarnelleEmpire, view = this, arrow = this.ARROWS[e.key];
    var fit = P.commandList().find(function(a) {
      return view.FITS.indexOf(a.key) >= 0 &&
          a.shortcuts.some(function(s) { return P.isShortcut(e, s); });
    });
    if (fit) {
      e.preventDefault();
      view.fit(fit.key);
      return;
    }
    if (arrow === undefined || e.altKey || e.ctrlKey || e.metaKey || !(P.selected >= 0)) return;
    e.preventDefault();
    P.act(function() {
      var reply = JSON.parse(P.core.mapStep(P.selected, arrow));
      return reply.said ? reply.status : undefined;
    });
  },
});
