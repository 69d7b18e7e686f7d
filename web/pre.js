// Runs inside the generated module before it starts: under node, the program reads and writes the
// process's own streams and files; in the page, the host script sets everything up itself.
if (typeof process === 'object' && typeof process.versions === 'object' && process.versions.node &&
    typeof window === 'undefined' && !Module['zeltHost']) {
  const nodeFs = require('fs');
  const inBuf = Buffer.alloc(65536);
  let inLen = 0, inPos = 0, inEnded = false;
  // Bytes go to the real descriptors unchanged (no line buffering or added line ends).
  const outBufs = {1: [], 2: []};
  const flush = (fd) => {
    if (outBufs[fd].length) nodeFs.writeSync(fd, Buffer.from(outBufs[fd]));
    outBufs[fd] = [];
  };
  const writer = (fd) => (byte) => {
    if (byte === null) return;
    outBufs[fd].push(byte);
    if (outBufs[fd].length >= 8192) flush(fd);
  };
  Module['stdin'] = () => {
    flush(1);
    flush(2);
    if (inPos >= inLen) {
      if (inEnded) return null;
      for (;;) {
        try {
          inLen = nodeFs.readSync(0, inBuf, 0, inBuf.length, null);
          break;
        } catch (e) {
          if (e.code === 'EAGAIN') continue;
          if (e.code === 'EOF') { inLen = 0; break; }
          throw e;
        }
      }
      inPos = 0;
      if (inLen === 0) { inEnded = true; return null; }
    }
    return inBuf[inPos++];
  };
  Module['stdout'] = writer(1);
  Module['stderr'] = writer(2);
  Module['onExit'] = () => { flush(1); flush(2); };
  Module['preRun'] = Module['preRun'] || [];
  Module['preRun'].push(() => {
    // The host's directories appear at their own paths, so paths mean what they mean natively.
    for (const name of nodeFs.readdirSync('/')) {
      if (['dev', 'proc', 'sys'].includes(name)) continue;
      let stat;
      try { stat = nodeFs.statSync('/' + name); } catch (e) { continue; }
      if (!stat.isDirectory()) continue;
      try { FS.mkdir('/' + name); } catch (e) { /* already there */ }
      FS.mount(NODEFS, {root: '/' + name}, '/' + name);
    }
    FS.chdir(process.cwd());
    for (const key of ['HOME', 'XDG_CONFIG_HOME', 'XDG_DATA_HOME', 'TERM', 'LANG']) {
      if (process.env[key] !== undefined) ENV[key] = process.env[key];
    }
  });
}

// In the page, the host starts the program and must learn when it ends: main returns to the
// page's event loop at its first wait for a key, and finishes later, after some key.
Module['zeltRun'] = (args, failed) => {
  const finish = (code) => {
    try {
      exit(code);
    } catch (e) {
      if (!(e instanceof ExitStatus)) throw e;
    }
  };
  callMain(args);
  if (Asyncify.currData) Asyncify.whenDone().then(finish, failed);
};
