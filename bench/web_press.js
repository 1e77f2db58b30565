// A press in the WebAssembly core, in Node (V8, as in Chromium): the Start action on the defaults and on
// a far window, timed over many presses. Compare with tarvelo_bench's BM_Start natively.
//   node bench/web_press.js SITE_DIR/tarvelo-core.js
'use strict';
const path = require('path');
const TarveloCore = require(path.resolve(process.argv[2]));

function median(values) {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.floor(sorted.length / 2)];
}

async function measure(name, link) {
  const core = await TarveloCore();
  const open = core.cwrap('tv_open_link', 'number', ['string']);
  const start = core.cwrap('tv_start', 'string', []);
  open(link);
  const rounds = [];
  for (let r = 0; r < 15; ++r) {
    const n = 2000;
    const t0 = process.hrtime.bigint();
    for (let i = 0; i < n; ++i) start();
    rounds.push(Number(process.hrtime.bigint() - t0) / n);
  }
  console.log(`${name}: ${(median(rounds.slice(3)) / 1000).toFixed(1)} us a press (median of 12 rounds of 2000)`);
}

(async () => {
  await measure('defaults', 'A1=-2');
  await measure('far window', 'X1=1e7&X2=10000001&Y1=0');
})();
