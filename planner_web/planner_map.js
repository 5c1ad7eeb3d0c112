// The map of the planner page: the core's raster of the corruption a new city would have,
// and the cities on it.
VarnelleEmpire.views.push({
  render: function() {
    var P = VarnelleEmpire, canvas = P.el('map');
    var width = canvas.clientWidth, height = canvas.clientHeight;
    if (!width || !height) return;
    canvas.width = width;
    canvas.height = height;
    var map = P.core.map(width, height);
    var g = canvas.getContext('2d');
    g.putImageData(new ImageData(new Uint8ClampedArray(map.pixels), width, height), 0, 0);
    var r = Math.max(3, Math.min(8, map.scale * 0.6));
    g.font = '12px sans-serif';
    g.lineWidth = 1.5;
    map.cities.forEach(function(city) {
      g.beginPath();
      g.arc(city.x, city.y, city.seat ? r * 1.4 : r, 0, 2 * Math.PI);
      g.fillStyle = city.seat ? '#000' : '#fff';
      g.strokeStyle = city.seat ? '#fff' : '#000';
      g.fill();
      g.stroke();
    });
  },

  wire: function() {
    var P = VarnelleEmpire, view = this;
    if (window.ResizeObserver)
      new ResizeObserver(function() { view.render(); }).observe(P.el('map'));
  },
});
