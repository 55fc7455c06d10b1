// Loads the settlement core (pocheta-core.wasm) and wraps its entry points.
// Used by the page and, under Node, by the comparison with the native core. All of it
// is one function, which also gives its own text to the worker that warms the core up.
function core() {
  'use strict';

  const encoder = new TextEncoder();
  const decoder = new TextDecoder();

  function bytesOf(field) {
    return typeof field === 'string' ? encoder.encode(field) : field;
  }

  // Fields travel as "<byte length>:<bytes>" each, so any text passes unchanged.
  function packFields(fields) {
    const parts = [];
    let size = 0;
    for (const field of fields) {
      const bytes = bytesOf(field);
      const head = encoder.encode(bytes.length + ':');
      parts.push(head, bytes);
      size += head.length + bytes.length;
    }
    const packed = new Uint8Array(size);
    let at = 0;
    for (const part of parts) {
      packed.set(part, at);
      at += part.length;
    }
    return packed;
  }

  // The browser compiles the core's code as it is first called and keeps it with the
  // module, for every thread that uses the module. A worker that settles a sheet once
  // thus leaves the page's first press as quick as the ones after it, with no long task
  // on the page's own thread. Resolves to whether the worker's press gave a result;
  // rejects where no worker can be started.
  function warmUp(module, request) {
    return new Promise((resolve, reject) => {
      const source = `const PochetaCore = (${core})();
onmessage = async (event) => {
  let settled = false;
  try {
    const core = await PochetaCore.load(event.data.module);
    settled = core.press(event.data.request).result !== null;
  } catch {
    // Told as a sheet not settled.
  }
  postMessage(settled);
  close();
};`;
      const url = URL.createObjectURL(new Blob([source], { type: 'text/javascript' }));
      try {
        const worker = new Worker(url);
        worker.onmessage = (event) => resolve(event.data === true);
        worker.onerror = (event) => {
          event.preventDefault();
          reject(new Error('no worker'));
        };
        worker.postMessage({ module, request });
      } catch (error) {
        reject(error);
      } finally {
        URL.revokeObjectURL(url);
      }
    });
  }

  function wrap(instance, module) {
    const x = instance.exports;
    if (x._initialize) x._initialize();

    function text(pointer) {
      const heap = new Uint8Array(x.memory.buffer);
      let end = pointer;
      while (heap[end] !== 0) end++;
      return decoder.decode(heap.subarray(pointer, end));
    }

    function call(name, fields) {
      const packed = packFields(fields);
      const pointer = x.pocheta_alloc(packed.length);
      new Uint8Array(x.memory.buffer).set(packed, pointer);
      try {
        return text(x[name](pointer, packed.length));
      } finally {
        x.pocheta_free(pointer);
      }
    }

    // A press request is an object of named fields; the core names them, in the
    // order it takes them, so a field it adds cannot go missing here unnoticed.
    let fieldNames = null;
    function pressFields(request) {
      fieldNames ??= JSON.parse(text(x.pocheta_press_fields()));
      return fieldNames.map((name) => {
        if (request[name] === undefined) throw new Error('the press request has no field ' + name);
        return request[name];
      });
    }

    // The lists and facts are asked for only where they are used: the page has them in
    // its markup, written from them at build time.
    let roleLists = null;
    let facts = null;
    return {
      get roleLists() {
        return (roleLists ??= JSON.parse(text(x.pocheta_role_lists())));
      },
      get facts() {
        return (facts ??= JSON.parse(text(x.pocheta_facts())));
      },
      roleChange: (row, itemIndex) => JSON.parse(text(x.pocheta_role_change(row, itemIndex))),
      press: (request) => JSON.parse(call('pocheta_press', pressFields(request))),
      readDecimal: (value, separator) => call('pocheta_read_decimal', [value, separator]),
      readInteger: (value) => call('pocheta_read_integer', [value]),
      warmUp: (request) => warmUp(module, request),
    };
  }

  const imports = {
    env: { emscripten_notify_memory_growth() {} },
    wasi_snapshot_preview1: {
      proc_exit(code) {
        throw new Error('core stopped (' + code + ')');
      },
    },
  };

  // `source` is the module's bytes, or the module itself, compiled (as a worker gets
  // it). Compiled and instantiated at once, so that the page's start-up runs straight
  // on rather than in tasks of its own, queued behind the loading page. A browser that
  // compiles only small modules at once does it in the background instead.
  async function load(source) {
    let module;
    let instance;
    try {
      module = source instanceof WebAssembly.Module ? source : new WebAssembly.Module(source);
      instance = new WebAssembly.Instance(module, imports);
    } catch {
      if (!module) module = await WebAssembly.compile(source);
      instance = await WebAssembly.instantiate(module, imports);
    }
    return wrap(instance, module);
  }

  return { load, packFields };
}

export const { load, packFields } = core();
