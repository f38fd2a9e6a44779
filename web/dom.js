// Making the page's elements and drawing them: the helpers the page's
// scripts share.
(function (root) {
  'use strict';

  /** A new element `tag` with `properties` set and `children` appended. */
  function make(tag, properties = {}, children = []) {
    const node = Object.assign(document.createElement(tag), properties);
    for (const child of children) node.append(child);
    return node;
  }

  /** A colour sample of `rgb`, three numbers from 0 to 255. */
  function colourSample([r, g, b]) {
    const sample = make('span', { className: 'swatch' });
    sample.style.backgroundColor = 'rgb(' + r + ', ' + g + ', ' + b + ')';
    return sample;
  }

  /**
   * A function that calls `draw` at the next frame, once however often it
   * is called before then: for drawing what a scroll or a resize brings
   * into sight.
   */
  function drawingAtNextFrame(draw) {
    let frame = 0;
    return () => {
      if (frame !== 0) return;
      frame = requestAnimationFrame(() => {
        frame = 0;
        draw();
      });
    };
  }

  root.quarlinDom = { make, colourSample, drawingAtNextFrame };
})(globalThis);
