// Where the picture stands and how large: the page measures the room each way it can stand and the core
// fits the picture into it; in full screen the picture alone, its tools shown over it a while after a
// tap or a move.
'use strict';

const pageMain = document.querySelector('main');
const panel = document.getElementById('panel');
const practiseSheet = document.getElementById('practise');
const ASIDE_WIDTH = 320, GAP = 16;  // the column beside the picture, and the gaps

// The height of what stands under the picture in its area and must stay in sight with it: the tools
// (where they are under it), an exercise's task, answers and Check (where it is under it: then the
// tools follow it), and the readout under the area.
function underPicture() {
  let height = readout.offsetHeight + parseFloat(getComputedStyle(readout).marginTop);
  if (stageArea.dataset.aside === 'aside') return height;
  if (!practiseSheet.hidden) {
    const top = practiseSheet.getBoundingClientRect().top - parseFloat(getComputedStyle(practiseSheet).marginTop);
    return height + document.getElementById('practise-buttons').getBoundingClientRect().bottom - top + 24;
  }
  for (const child of stageArea.children) {
    if (child === picture || child === practiseSheet || child.offsetParent === null) continue;
    const style = getComputedStyle(child);
    if (style.position === 'absolute') continue;
    height += child.offsetHeight + parseFloat(style.marginTop) + parseFloat(style.marginBottom);
  }
  return height;
}

// The ways the picture can stand, as [the panel beside it or below, the exercise and the tools beside
// it or under it, room width, room height], the desktop's first.
function ways() {
  const margin = parseFloat(getComputedStyle(document.body).marginLeft);
  const border = picture.offsetWidth - picture.clientWidth;
  const width = document.documentElement.clientWidth - 2 * margin - border - 1;  // a pixel spare: no wrap by rounding
  const height = innerHeight - 2 * margin - border;
  const panelWidth = panel.offsetWidth + GAP, aside = ASIDE_WIDTH + GAP;
  return [['beside', '', width - panelWidth, height], ['beside', 'aside', width - panelWidth - aside, height],
    ['stacked', '', width, height], ['stacked', 'aside', width - aside, height]];
}

function setLayout(layout, aside) {
  if (pageMain.dataset.layout !== layout) pageMain.dataset.layout = layout;
  if ((stageArea.dataset.aside || '') !== aside) {
    if (aside) stageArea.dataset.aside = aside; else delete stageArea.dataset.aside;
  }
}

let fitSharp = false;  // the last fit's: shown by the nearest pixel
function setSide(side) {
  picture.style.width = picture.style.height = `${side}px`;
}

// The picture's side one way: the core's fit of the room less what must stand under the picture, at
// the side the picture then has (the tools wrap to its width), from the largest down.
function fitWay([layout, aside, width, height], ratio) {
  setLayout(layout, aside);
  let side = Math.max(0, Math.min(width, height));
  for (let pass = 0; pass < 4; ++pass) {
    setSide(side);
    fitSharp = !!core.fit(width, height - underPicture(), ratio);
    const next = core.fitSide();
    if (Math.abs(next - side) < 0.01) break;
    side = next;
  }
  return core.fitSide();
}

// The page's width the picture was last fitted to: a scroll bar that comes or goes changes it, with no
// resize of the window.
let fittedWidth = 0;
new ResizeObserver(() => {
  if (core && document.documentElement.clientWidth !== fittedWidth) fitPicture();
}).observe(document.documentElement);

// The picture as large as its room lets it be: each way tried, the largest picture kept.
function fitPicture() {
  const ratio = window.devicePixelRatio || 1;
  if (!core) {
    setSide(Math.min(document.documentElement.clientWidth - 34, SIZE));
    return;
  }
  let sharp;
  fittedWidth = document.documentElement.clientWidth;
  if (document.fullscreenElement) {
    setLayout(pageMain.dataset.layout || 'beside', '');
    sharp = core.fit(innerWidth, innerHeight, ratio);
  } else {
    // The panel stays beside the picture, as on the desktop, unless the picture would be much smaller.
    let best = null, bestSide = -1;
    for (const way of ways()) {
      const side = fitWay(way, ratio) * (way[0] === 'beside' ? 1.25 : 1);
      if (side > bestSide + 0.01) [best, bestSide] = [way, side];
    }
    fitWay(best, ratio);
    sharp = fitSharp;
  }
  const side = core.fitSide();
  setSide(side);
  picture.style.imageRendering = sharp ? 'pixelated' : 'auto';
  picture.dataset.scale = String(core.fitScale());
  core.setPointsPerPixel(side / SIZE);
  measureMarks();
  matchMedia(`(resolution: ${ratio}dppx)`).addEventListener('change', fitPicture, { once: true });
}

// Full screen: the tools over the picture, shown by a tap or a move and hidden after a few still seconds.
function wireFullScreenTools() {
  let hide = null;
  const showTools = () => {
    if (!document.fullscreenElement) return;
    stageArea.dataset.tools = '';
    clearTimeout(hide);
    hide = setTimeout(() => delete stageArea.dataset.tools, 3000);
  };
  stageArea.addEventListener('pointermove', showTools);
  stageArea.addEventListener('pointerdown', showTools);
  document.addEventListener('fullscreenchange', () => {
    clearTimeout(hide);
    delete stageArea.dataset.tools;
  });
  // An exercise shown or ended changes what must stay in sight.
  new MutationObserver(fitPicture).observe(practiseSheet, { attributes: true, attributeFilter: ['hidden'] });
}
