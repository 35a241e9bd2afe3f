"use strict";
// Scales the 80 x 25 screen to the window so that all 80 columns show without scrolling
// sideways: to the width in portrait, and in landscape also to the height, so that the whole
// screen and the buttons under it are in sight. The cell is measured in the font as the browser
// lays it out (the reader's own monospace font), and the screen is fitted again on every resize
// and rotation. The layout viewport is measured, so pinch-zoom stays free.

// Characters of the screens whose advance decides the cell: digits, Cyrillic letters, box drawing.
const kCellProbes = ["0", "Ж", "ы", "│", "═", "┼"];

// The width of one cell at the screen's current font size, in CSS pixels: all probes laid out
// at once, so that the page is laid out once for them.
function measuredCell(row) {
  const probes = kCellProbes.map((character) => {
    const probe = row.appendChild(document.createElement("span"));
    probe.textContent = character.repeat(80);
    return probe;
  });
  const widest = Math.max(...probes.map((probe) => probe.getBoundingClientRect().width / 80));
  for (const probe of probes) probe.remove();
  return widest;
}

// The outer size of elements (margins included), summed: their widths or their heights.
function outerSum(elements, side) {
  return elements.reduce((sum, element) => {
    if (element.hidden) return sum;
    const style = getComputedStyle(element), box = element.getBoundingClientRect();
    return sum + (side === "width" ? box.width + parseFloat(style.marginLeft) + parseFloat(style.marginRight)
                                   : box.height + parseFloat(style.marginTop) + parseFloat(style.marginBottom));
  }, 0);
}

// beside: the elements laid out beside the screen in landscape (the keypad); below: those under it.
function fitScreen(screen, beside, below) {
  const root = document.documentElement;
  const landscape = root.clientWidth > root.clientHeight;
  const main = screen.parentElement;
  const mainStyle = getComputedStyle(main), screenStyle = getComputedStyle(screen);
  const px = (value) => parseFloat(value) || 0;
  const width = root.clientWidth - px(mainStyle.paddingLeft) - px(mainStyle.paddingRight) -
                px(screenStyle.paddingLeft) - px(screenStyle.paddingRight) -
                (landscape ? outerSum(beside, "width") + px(mainStyle.columnGap) : 0);
  const height = root.clientHeight - px(mainStyle.paddingTop) - px(mainStyle.paddingBottom) -
                 px(screenStyle.paddingTop) - px(screenStyle.paddingBottom) - outerSum(below, "height");
  const row = screen.querySelector(".rows div");
  // The advance is proportional to the font size; measured large, it is exact enough to aim with.
  screen.style.fontSize = "100px";
  const ratio = measuredCell(row) / 100;
  let size = width / (80 * ratio);
  if (landscape) size = Math.min(size, height / 25);
  // Quarter pixels keep the rows' pitch exact; glyph advances may round up, so step down until
  // the measured row fits (a few steps at most, and never below a 4 px font).
  size = Math.max(4, Math.floor(size * 4) / 4);
  let cell;
  for (;;) {
    screen.style.fontSize = size + "px";
    cell = measuredCell(row);
    if (80 * cell <= width || size <= 4) break;
    size -= 0.25;
  }
  screen.style.setProperty("--cell", cell + "px");
}

// Fits now and again whenever the layout viewport changes size.
function keepScreenFitted(screen, beside, below) {
  let shown = "";
  const fit = () => {
    const root = document.documentElement;
    const now = root.clientWidth + "x" + root.clientHeight;
    if (now === shown) return;
    shown = now;
    fitScreen(screen, beside, below);
  };
  fit();
  window.addEventListener("resize", fit);
  // Fonts may arrive after the first layout and change the advance.
  if (document.fonts) document.fonts.ready.then(() => { shown = ""; fit(); });
}
