// The property panel of a class, drawn as a level editor draws it from the
// FGD: each key by its display name with its default, a drop-down for a key
// with a list of values, a check box for each flag, the description below,
// and the helpers the editor draws (the box, the colour, the model). What
// is changed here changes no file: it shows what a mapper will see.
(function (root) {
  'use strict';

  const { make, colourSample } = root.quarlinDom;

  // The keys whose value is a colour: 0 to 1 for "color1", 0 to 255 for
  // "color255".
  const colourScales = { color1: 255, color255: 1 };

  function colourOf(key) {
    const scale = colourScales[key.type];
    if (scale === undefined) return null;
    const parts = key.defaultValue.split(/\s+/).filter(Boolean).slice(0, 3).map(Number);
    if (parts.length < 3 || parts.some((part) => !Number.isFinite(part))) return null;
    return parts.map((part) => Math.max(0, Math.min(255, Math.round(part * scale))));
  }

  function helperRow(term, ...details) {
    return [make('dt', { textContent: term }), make('dd', {}, details)];
  }

  // The helpers an editor draws in the map for the class's header.
  function helperList(entityClass) {
    const { mins, maxs, color, model, sprite, offset, bob, flags } = entityClass.helpers;
    const rows = [];
    if (mins !== undefined) {
      const size = maxs.map((max, axis) => max - mins[axis]).join(' × ');
      rows.push(...helperRow('Size', size + ', from ' + mins.join(' ') + ' to ' + maxs.join(' ')));
    } else if (entityClass.kind === 'solid') {
      rows.push(...helperRow('Size', 'the brushes it is made of'));
    }
    if (color !== undefined) rows.push(...helperRow('Colour', colourSample(color), ' ' + color.join(' ')));
    if (model !== undefined) rows.push(...helperRow('Model', model === '' ? 'the one its model key names' : make('code', { textContent: model })));
    if (sprite !== undefined) rows.push(...helperRow('Sprite', make('code', { textContent: sprite })));
    if (offset !== undefined) rows.push(...helperRow('Offset', offset.join(' ')));
    if (bob !== undefined) rows.push(...helperRow('Bobbing', bob.join(' ')));
    if (flags !== undefined) rows.push(...helperRow('Drawn with', flags === 'Angle' ? 'an arrow for its angle' : flags));
    return make('dl', { className: 'helpers' }, rows);
  }

  // The key's control: a drop-down of its values, or a field with its
  // default.
  function keyControl(key, id) {
    if (key.choices.length > 0) {
      const select = make('select', { id });
      const known = key.choices.some((choice) => choice.value === key.defaultValue);
      if (!known) select.append(make('option', { value: key.defaultValue, textContent: key.defaultValue === '' ? '(not set)' : key.defaultValue }));
      for (const choice of key.choices) select.append(make('option', { value: choice.value, textContent: choice.name }));
      select.value = key.defaultValue;
      return select;
    }
    return make('input', { type: 'text', id, value: key.defaultValue, readOnly: true, spellcheck: false });
  }

  function keyRow(key, index) {
    const id = 'property-' + index;
    const value = make('td', {}, [keyControl(key, id)]);
    const colour = colourOf(key);
    if (colour !== null) value.append(' ', colourSample(colour));
    value.append(make('div', { className: 'key-name' }, [make('code', { textContent: key.name }), ' ' + key.type]));
    if (key.description !== '') value.append(make('div', { className: 'key-help', textContent: key.description }));
    const row = make('tr', {}, [make('th', { scope: 'row' }, [make('label', { htmlFor: id, textContent: key.displayName || key.name })]), value]);
    row.dataset.key = key.name;
    return row;
  }

  function flagBox(flag, index) {
    const id = 'property-flag-' + index;
    const box = make('input', { type: 'checkbox', id, checked: flag.on });
    box.dataset.flag = flag.value;
    const label = make('label', { htmlFor: id, textContent: flag.name });
    const item = make('div', { className: 'choice' }, [box, label]);
    if (flag.description !== '') item.append(make('div', { className: 'key-help', textContent: flag.description }));
    return item;
  }

  /**
   * Draws `entityClass` (of readFgdClass) into `panel`; `showInText` is
   * called when the reader asks for the class in the FGD text.
   */
  function drawPanel(panel, entityClass, showInText) {
    const heading = make('h4', {}, [make('code', { textContent: entityClass.name }), ' ' + entityClass.kind + ' class']);
    const parts = [heading, helperList(entityClass)];
    if (entityClass.keys.length > 0) {
      const head = make('thead', {}, [make('tr', {}, [make('th', { scope: 'col', textContent: 'Property' }), make('th', { scope: 'col', textContent: 'Value' })])]);
      parts.push(make('table', { className: 'keys' }, [head, make('tbody', {}, entityClass.keys.map(keyRow))]));
    } else {
      parts.push(make('p', { className: 'faint', textContent: 'No keys.' }));
    }
    if (entityClass.flags.length > 0)
      parts.push(make('fieldset', { className: 'flags' }, [make('legend', { textContent: 'Flags' }), ...entityClass.flags.map(flagBox)]));
    if (entityClass.description !== '') parts.push(make('div', { className: 'description', textContent: entityClass.description }));
    const show = make('button', { type: 'button', textContent: 'Show in the FGD text' });
    show.addEventListener('click', showInText);
    parts.push(make('p', {}, [show]));
    panel.replaceChildren(...parts);
  }

  /** Empties `panel` but for a line that says what it is for. */
  function clearPanel(panel) {
    panel.replaceChildren(make('p', { className: 'faint', textContent: 'Choose a class in the table to see it as an editor shows it.' }));
  }

  root.quarlinPanel = { drawPanel, clearPanel };
})(globalThis);
