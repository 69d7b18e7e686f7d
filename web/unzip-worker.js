// Reads a zip off the page's thread, within limits, keeping only the files that belong to a game:
// a zip that expands without end is refused without the page ever holding it.
import {Inflate} from 'fflate';

const LIMITS = {entries: 4000, entryBytes: 8 << 20, totalBytes: 32 << 20};
const KEPT = /\.(DA[1-5]|D\$\$|TTL|INS|\$AV)$/i;
// Small steps: one step of deflate data expands a thousandfold at most before it is counted.
const CHUNK = 4096;

const u16 = (b, i) => b[i] | (b[i + 1] << 8);
const u32 = (b, i) => (b[i] | (b[i + 1] << 8) | (b[i + 2] << 16) | (b[i + 3] << 24)) >>> 0;

const CRC_TABLE = new Int32Array(256).map((_, n) => {
  let c = n;
  for (let k = 0; k < 8; ++k) c = c & 1 ? 0xedb88320 ^ (c >>> 1) : c >>> 1;
  return c;
});
function crc32(data) {
  let c = -1;
  for (let i = 0; i < data.length; ++i) c = CRC_TABLE[(c ^ data[i]) & 0xff] ^ (c >>> 8);
  return (c ^ -1) >>> 0;
}

class Refusal extends Error {}
const baseOf = (p) => p.split(/[\\/]/).pop();

// The entries of the central directory: name, method, sizes, where the data starts.
function directory(zip) {
  let end = -1;
  for (let i = zip.length - 22; i >= Math.max(0, zip.length - 22 - 65535); --i) {
    if (u32(zip, i) === 0x06054b50) { end = i; break; }
  }
  if (end < 0) throw new Refusal('it is not a zip file');
  const count = u16(zip, end + 10);
  if (count === 0xffff || u32(zip, end + 16) === 0xffffffff) throw new Refusal('it is a zip64 file, far larger than a game');
  if (count > LIMITS.entries) throw new Refusal(`it holds ${count} files (at most ${LIMITS.entries} are read)`);
  const entries = [];
  let p = u32(zip, end + 16);
  const decoder = new TextDecoder();
  for (let n = 0; n < count; ++n) {
    if (p + 46 > zip.length || u32(zip, p) !== 0x02014b50) throw new Refusal('its list of files is damaged');
    const nameLength = u16(zip, p + 28), extraLength = u16(zip, p + 30), commentLength = u16(zip, p + 32);
    const local = u32(zip, p + 42);
    if (local + 30 > zip.length || u32(zip, local) !== 0x04034b50) throw new Refusal('a file in it is damaged');
    entries.push({
      path: decoder.decode(zip.subarray(p + 46, p + 46 + nameLength)),
      method: u16(zip, p + 10),
      crc: u32(zip, p + 16),
      packed: u32(zip, p + 20),
      size: u32(zip, p + 24),
      data: local + 30 + u16(zip, local + 26) + u16(zip, local + 28),
    });
    p += 46 + nameLength + extraLength + commentLength;
  }
  return entries;
}

// An entry's bytes; it may not grow past its stated size or the limit, whatever its data says.
function expand(zip, e, room) {
  const limit = Math.min(e.size, LIMITS.entryBytes, room);
  if (e.size > LIMITS.entryBytes) throw new Refusal(`${e.path} is ${e.size} bytes (at most ${LIMITS.entryBytes})`);
  if (e.size > room) throw new Refusal(`the files of the zip add up to more than ${LIMITS.totalBytes} bytes`);
  const packed = zip.subarray(e.data, e.data + e.packed);
  if (packed.length !== e.packed) throw new Refusal(`${e.path} is cut short`);
  let out;
  if (e.method === 0) {
    out = packed.slice();
  } else if (e.method === 8) {
    out = new Uint8Array(limit);
    let length = 0;
    const inflate = new Inflate((chunk) => {
      if (length + chunk.length > limit) throw new Refusal(`${e.path} expands beyond its stated size`);
      out.set(chunk, length);
      length += chunk.length;
    });
    for (let i = 0; i < packed.length; i += CHUNK) inflate.push(packed.subarray(i, i + CHUNK), i + CHUNK >= packed.length);
    if (length !== e.size) throw new Refusal(`${e.path} is damaged`);
  } else {
    throw new Refusal(`${e.path} is packed in a way this page cannot read`);
  }
  if (out.length !== e.size || crc32(out) !== e.crc) throw new Refusal(`${e.path} is damaged`);
  return out;
}

onmessage = (msg) => {
  const {name, data} = msg.data;
  const zip = new Uint8Array(data);
  const files = [];
  const refused = [];
  const left = [];
  try {
    let total = 0;
    for (const e of directory(zip)) {
      if (e.path.endsWith('/')) continue;
      const base = baseOf(e.path);
      if (!KEPT.test(base)) { left.push(base); continue; }
      try {
        const bytes = expand(zip, e, LIMITS.totalBytes - total);
        total += bytes.length;
        files.push({name: base, data: bytes});
      } catch (err) {
        if (!(err instanceof Refusal)) throw err;
        refused.push({name: base, why: err.message});
        if (/add up/.test(err.message)) break;
      }
    }
  } catch (err) {
    postMessage({name, files: [], refused: [{name: null, why: `${name} was not opened: ${err instanceof Refusal ? err.message : 'it cannot be read'}`}], left});
    return;
  }
  postMessage({name, files, refused, left}, files.map((f) => f.data.buffer));
};
