// A press in the WebAssembly core, in Node (V8, as in Chromium): the Start action on the defaults and on
// a far window, and with the axis changing each press, timed over many presses. Compare with
// tarvelo_bench's BM_Start/case:0, 1 and 2 natively.
//   node bench/web_press.js SITE_DIR/tarvelo-core.js
'use strict';
const path = require('path');
const TarveloCore = require(path.resolve(process.argv[2]));

function median(values) {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.floor(sorted.length / 2)];
}

async function measure(name, link, newAxis) {
  const core = await TarveloCore();
  const open = core.cwrap('tv_open_link', 'number', ['string']);
  const start = core.cwrap('tv_start', 'string', []);
  const setText = core.cwrap('tv_set_text', null, ['number', 'string']);
  open(link);
  const rounds = [];
  for (let r = 0; r < 15; ++r) {
    const n = 2000;
    const t0 = process.hrtime.bigint();
    for (let i = 0; i < n; ++i) {
      if (newAxis) setText(12, i & 1 ? '6' : '5');  // Q1: a new angle each press
      start();
    }
    rounds.push(Number(process.hrtime.bigint() - t0) / n);
  }
  console.log(`${name}: ${(median(rounds.slice(3)) / 1000).toFixed(1)} us a press (median of 12 rounds of 2000)`);
}

(async () => {
  await measure('(warming up the engine, not counted)', 'A1=-2');
  await measure('defaults', 'A1=-2');
  await measure('far window', 'X1=1e7&X2=10000001&Y1=0');
  await measure('a new axis each press', 'A1=-2', true);
})();
