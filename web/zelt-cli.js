#!/usr/bin/env node
// The browser build's program run from the command line, as the terminal program is: the tests
// and the benchmarks play it on standard input and output.
'use strict';
const path = require('path');
const createZelt = require(path.join(__dirname, 'site', 'zelt.js'));
createZelt({arguments: process.argv.slice(2), quit: (code) => process.exit(code)});
