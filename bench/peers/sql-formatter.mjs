// Formats every .sql file under a folder with the npm package sql-formatter
// (language transactsql), loaded once, all files in this one process, and
// prints the figures in the runner's format.
//   node sql-formatter.mjs <node_modules parent> <corpus folder> [rounds, default 3]
import { createRequire } from 'node:module';
import { readdirSync, readFileSync, statSync } from 'node:fs';
import { join } from 'node:path';

const [prefix, corpus] = process.argv.slice(2);
const { format } = createRequire(join(prefix, 'package.json'))('sql-formatter');

function files(dir) {
  const out = [];
  for (const name of readdirSync(dir).sort()) {
    const path = join(dir, name);
    if (statSync(path).isDirectory()) out.push(...files(path));
    else if (name.toLowerCase().endsWith('.sql')) out.push(path);
  }
  return out;
}

const texts = files(corpus).map((path) => {
  const bytes = readFileSync(path);
  return { path, bytes: bytes.length, text: bytes.toString('utf8') };
});
// Rounds over the same texts (three unless told): the first gives the
// failures, the slowest file and the throughput; more rounds add the best.
const rounds = Math.max(1, Number(process.argv[4] ?? 3));
let bytes = 0, failed = 0, slowest = 0, slowestName = '', first = 0, best = Infinity;
for (let round = 0; round < rounds; ++round) {
  const started = process.hrtime.bigint();
  for (const t of texts) {
    const t0 = process.hrtime.bigint();
    try {
      format(t.text, { language: 'transactsql' });
    } catch {
      if (round === 0) ++failed;
    }
    if (round === 0) {
      const s = Number(process.hrtime.bigint() - t0) / 1e9;
      if (s > slowest) { slowest = s; slowestName = t.path.split('/').pop(); }
      bytes += t.bytes;
    }
  }
  const seconds = Number(process.hrtime.bigint() - started) / 1e9;
  if (round === 0) first = seconds;
  best = Math.min(best, seconds);
}
const figure = (name, value, unit) =>
  console.log(`${'sql-formatter'.padEnd(14)} ${name.padEnd(40)} ${value.toFixed(3).padStart(14)} ${unit}`);
figure('files', texts.length, 'files');
figure('failed', failed, 'files');
figure('time', first, 's');
figure('throughput', bytes / 1e6 / first, 'MB/s');
if (rounds > 1) {
  figure(`best of ${rounds} rounds`, best, 's');
  figure('best-round throughput', bytes / 1e6 / best, 'MB/s');
}
figure(`slowest file (${slowestName})`, slowest, 's');
