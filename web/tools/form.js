// Reads a Designer form (.ui): where its widgets stand.
'use strict';

// [name, left, top, width, height] of every widget of a Designer form, its place counted
// from the form's top-left corner through the widgets it stands in.
function formPlaces(ui) {
  const places = [];
  const open = [];
  const tags = /<widget class="[^"]*" name="(\w+)">|<\/widget>|<rect>\s*<x>(-?\d+)<\/x>\s*<y>(-?\d+)<\/y>\s*<width>(\d+)<\/width>\s*<height>(\d+)<\/height>\s*<\/rect>/g;
  for (const [tag, name, x, y, width, height] of ui.matchAll(tags)) {
    if (name) open.push({ name, left: 0, top: 0, placed: false });
    else if (tag === '</widget>') open.pop();
    else if (open.length && !open[open.length - 1].placed) {
      const widget = open[open.length - 1];
      const parent = open.slice(0, -1).reduce((at, w) => [at[0] + w.left, at[1] + w.top], [0, 0]);
      Object.assign(widget, { left: Number(x), top: Number(y), placed: true });
      places.push([widget.name, parent[0] + widget.left, parent[1] + widget.top, Number(width), Number(height)]);
    }
  }
  return places;
}

// The main window's form as the page's desktop layout needs it: the client area's size
// (the window less its menu bar) and each widget's { left, top, width, height } in it.
function mainWindow(ui) {
  const places = new Map(formPlaces(ui).map(([name, left, top, width, height]) => [name, { left, top, width, height }]));
  const at = (name) => {
    const place = places.get(name);
    if (!place) throw new Error(`the form has no ${name}`);
    return place;
  };
  const window = at('TMainForm');
  const menu = at('MainMenu1');
  return { width: window.width, height: window.height - menu.height, at };
}

module.exports = { formPlaces, mainWindow };
