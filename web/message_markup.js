// The program's messages as the page lists them, in markup: each line of
// standard error with the input line at its place, its column marked, and
// for an error of the strict DEF reading what that reading expects there.
// A run may have hundreds of thousands of messages: the worker makes their
// markup, in lists of a few hundred, which the page then takes in one piece
// each, in a fraction of the time that making each element would take.
// Beyond the first lists, a list comes in brief as well, each message's
// text alone, which the page shows until the list comes near sight.
(function (exports) {
  'use strict';

  const { strictDefAdvice } = typeof module === 'object' ? require('./advice.js') : globalThis.quarlinAdvice;

  const messagesPerList = 200;
  // The lists that the page shows whole at once: a run of up to this many
  // times messagesPerList messages shows each of them whole.
  const listsShownWhole = 5;

  // Every character that markup gives a meaning to, as a reference to
  // itself: what a message holds is shown as text, never read as markup. A
  // carriage return is one too, which markup would read as a line feed.
  const references = { '&': '&amp;', '<': '&lt;', '>': '&gt;', '"': '&quot;', "'": '&#39;', '\r': '&#13;' };

  function asText(text) {
    return String(text).replace(/[&<>"'\r]/g, (c) => references[c]);
  }

  /**
   * One message ({text, severity, file, line, column, source}) as an item
   * of a list; `brief`, its text alone.
   */
  function messageMarkup(message, advise, brief = false) {
    const severity = message.severity === 'warning' ? 'warning' : 'error';
    let markup = '<li class="' + severity + '"';
    if (message.file !== null)
      markup += ' data-file="' + asText(message.file) + '" data-line="' + asText(message.line) + '" data-column="' + asText(message.column) + '"';
    markup += '><div class="text">' + asText(message.text) + '</div>';
    if (brief) return markup + '</li>';
    const source = message.file === null ? null : message.source;
    if (source !== null) {
      // A column at the end of the line marks a blank there.
      markup += '<pre class="source">' + asText(message.line) + ' | <code>' + asText(source.before);
      markup += '<mark>' + asText(source.at || ' ') + '</mark>' + asText(source.after) + '</code></pre>';
    }
    const advice = advise && source !== null ? strictDefAdvice(message) : '';
    if (advice !== '') markup += '<p class="advice">' + asText(advice) + '</p>';
    return markup + '</li>';
  }

  /**
   * The items of the messages, `messagesPerList` to a list: {start (the
   * number of its first message, from 1), count, markup, brief (the items
   * with their texts alone, or null for a list shown whole at once)}. With
   * `advise`, the errors of the strict DEF reading say what it expects.
   */
  function messageLists(messages, advise) {
    const lists = [];
    for (let start = 0; start < messages.length; start += messagesPerList) {
      const end = Math.min(messages.length, start + messagesPerList);
      let markup = '';
      for (let at = start; at < end; ++at) markup += messageMarkup(messages[at], advise);
      let brief = null;
      if (lists.length >= listsShownWhole) {
        brief = '';
        for (let at = start; at < end; ++at) brief += messageMarkup(messages[at], advise, true);
      }
      lists.push({ start: start + 1, count: end - start, markup, brief });
    }
    return lists;
  }

  Object.assign(exports, { messageMarkup, messageLists });
})(typeof module === 'object' ? module.exports : (globalThis.quarlinMessageMarkup = {}));
