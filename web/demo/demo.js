// SPDX-License-Identifier: MIT
// The demo page: the code image of the text box's text, shown as it is typed.
import * as tavelock from '../index.js';

const PIXEL_SCALE = 2;  // each pixel of the picture shown 2 x 2

const text = document.getElementById('text');
const status = document.getElementById('status');
const symbol = document.getElementById('symbol');
const grid = document.getElementById('grid');
const downloads = document.getElementById('downloads');
const bmpLink = document.getElementById('download-bmp');
const pngLink = document.getElementById('download-png');
let objectUrl = null;
let shownBmp = null;  // the BMP file of the symbol shown

function bytesOfBase64(base64) {
  const binary = atob(base64);
  const bytes = new Uint8Array(binary.length);
  for (let i = 0; i < binary.length; ++i) bytes[i] = binary.charCodeAt(i);
  return bytes;
}

function show() {
  const answer = tavelock.getCodeImage(text.value);
  shownBmp = null;
  if (!answer.startsWith('0,')) {
    symbol.hidden = true;
    downloads.hidden = true;
    grid.textContent = '';
    status.textContent = `The text does not fit one symbol (status ${answer}).`;
    return;
  }
  const bmp = bytesOfBase64(answer.slice(2));
  shownBmp = bmp;
  const view = new DataView(bmp.buffer);
  const width = view.getInt32(18, true);
  const height = view.getInt32(22, true);
  symbol.src = `data:image/bmp;base64,${answer.slice(2)}`;
  symbol.width = width * PIXEL_SCALE;
  symbol.height = height * PIXEL_SCALE;
  symbol.hidden = false;
  const columns = (width - 69) / 17;
  grid.textContent = `${height / 3} rows × ${columns} data columns, ${width} × ${height} pixels`;
  status.textContent = `Answer of ${answer.length} characters.`;
  downloads.hidden = false;
}

// A download's file is made when its link is followed (click or Enter), not as one types.
function prepareDownload(link, file, type) {
  link.addEventListener('click', () => {
    if (objectUrl) URL.revokeObjectURL(objectUrl);
    objectUrl = URL.createObjectURL(new Blob([file()], { type }));
    link.href = objectUrl;
  });
}

const started = performance.now();
tavelock.init().then(() => {
  document.body.dataset.startupMs = (performance.now() - started).toFixed(2);
  text.addEventListener('input', show);
  prepareDownload(bmpLink, () => shownBmp, 'image/bmp');
  prepareDownload(pngLink, () => tavelock.symbolPng(text.value, 4), 'image/png');
  document.getElementById('form').addEventListener('submit', (event) => event.preventDefault());
  show();
  document.body.dataset.ready = 'true';
}, (error) => {
  status.textContent = `The encoder could not be loaded: ${error.message}`;
});
