// The page's WebGL2 drawer: the game hands it each frame as vertices and draw calls over
// pictures it uploaded once (gpu_renderer.cpp); here they become GL calls. A vertex is
// 18 floats: target pixel (y up), a point of the quad, the texel coordinates about it
// (per x, per y, there), the shown texels' clamp rectangle and the premultiplied tint. Pictures are premultiplied RGBA8, top row first.
"use strict";

class GlDrawer {
  // canvas: an HTMLCanvasElement or OffscreenCanvas; heap(): the module's memory now;
  // timed: each frame is waited for, so that the frame times hold the GPU's work too.
  constructor(canvas, heap, timed) {
    this.canvas = canvas;
    this.heap = heap;
    this.timed = timed;
    this.gl = null;
    this.textures = new Map();  // id -> WebGLTexture
    this.indexQuads = 0;
    this.state = 0;  // see takeState()
    // A phone may take the GPU away from a page in the background; it comes back empty.
    canvas.addEventListener("webglcontextlost", (event) => event.preventDefault());
    canvas.addEventListener("webglcontextrestored", () => {
      this.textures.clear();
      this.indexQuads = 0;
      this.start();
      this.state = 2;
    });
  }

  // Since the last question: 0 the drawing buffer holds the last frame, 1 it was handed
  // away as a bitmap and starts blank, 2 the context came back without any picture.
  takeState() {
    const state = this.state;
    this.state = 0;
    return state;
  }

  // The frame drawn last as a bitmap for another canvas; the buffer starts blank after.
  takeFrame() {
    this.state = Math.max(this.state, 1);
    return this.canvas.transferToImageBitmap();
  }

  // False where the browser has no WebGL2 (the page then draws on the CPU).
  start() {
    // The frame stays in the drawing buffer: a frame that changes nothing is not drawn,
    // one that changes a little is drawn only there, and the page's tests can read it.
    const gl = this.canvas.getContext("webgl2", {
      alpha: false, antialias: false, depth: false, stencil: false,
      premultipliedAlpha: true, preserveDrawingBuffer: true, powerPreference: "high-performance"});
    if (!gl) return false;
    this.gl = gl;
    const program = this.link(`#version 300 es
      layout(location = 0) in vec2 position;
      layout(location = 1) in vec2 origin;
      layout(location = 2) in vec3 uMap;
      layout(location = 3) in vec3 vMap;
      layout(location = 4) in vec4 shown;
      layout(location = 5) in vec4 tint;
      uniform vec2 target;
      flat out vec2 from;
      flat out vec3 uFrom;
      flat out vec3 vFrom;
      flat out vec4 limits;
      flat out vec4 factors;
      void main() {
        from = origin;
        uFrom = uMap;
        vFrom = vMap;
        limits = shown;
        factors = tint;
        gl_Position = vec4(position / target * 2.0 - 1.0, 0.0, 1.0);
      }`, `#version 300 es
      precision highp float;
      uniform sampler2D picture;
      flat in vec2 from;
      flat in vec3 uFrom;
      flat in vec3 vFrom;
      flat in vec4 limits;
      flat in vec4 factors;
      out vec4 colour;
      // The CPU's bilinear sample at this pixel's centre, step for step: clamped to the
      // shown part's texel centres, weights in 64ths (cut, not rounded), the sum rounded
      // to a byte, then tinted and rounded again.
      void main() {
        vec2 d = gl_FragCoord.xy - from;
        vec2 texelAt = vec2(uFrom.z + uFrom.x * d.x + uFrom.y * d.y,
                            vFrom.z + vFrom.x * d.x + vFrom.y * d.y);
        vec2 low = limits.xy - 0.5;
        vec2 high = limits.zw - 0.5;
        vec2 at = clamp(texelAt - 0.5, low, high);
        ivec2 first = ivec2(floor(at));
        ivec2 next = min(first + 1, ivec2(high));
        vec2 f = floor(fract(at) * 64.0);
        vec2 g = 64.0 - f;
        vec4 sum = texelFetch(picture, first, 0) * (g.x * g.y)
                 + texelFetch(picture, ivec2(next.x, first.y), 0) * (f.x * g.y)
                 + texelFetch(picture, ivec2(first.x, next.y), 0) * (g.x * f.y)
                 + texelFetch(picture, next, 0) * (f.x * f.y);
        vec4 texel = floor(sum * (255.0 / 4096.0) + 0.5);
        colour = floor(texel * factors + 0.5) / 255.0;
      }`);
    gl.useProgram(program);
    this.targetSize = gl.getUniformLocation(program, "target");
    gl.uniform1i(gl.getUniformLocation(program, "picture"), 0);
    this.vertexBuffer = gl.createBuffer();
    gl.bindBuffer(gl.ARRAY_BUFFER, this.vertexBuffer);
    const stride = 18 * 4;
    [[0, 2, 0], [1, 2, 8], [2, 3, 16], [3, 3, 28], [4, 4, 40], [5, 4, 56]].forEach(([location, size, offset]) => {
      gl.enableVertexAttribArray(location);
      gl.vertexAttribPointer(location, size, gl.FLOAT, false, stride, offset);
    });
    this.indexBuffer = gl.createBuffer();
    gl.bindBuffer(gl.ELEMENT_ARRAY_BUFFER, this.indexBuffer);
    gl.enable(gl.BLEND);
    gl.disable(gl.DITHER);
    gl.pixelStorei(gl.UNPACK_ALIGNMENT, 4);
    this.maxSide = gl.getParameter(gl.MAX_TEXTURE_SIZE);
    // Texture 0: one white texel, for the fade's colour.
    this.makeTexture(0, 1, 1, new Uint8Array([255, 255, 255, 255]));
    return true;
  }

  link(vertexSource, fragmentSource) {
    const gl = this.gl;
    const program = gl.createProgram();
    for (const [type, source] of [[gl.VERTEX_SHADER, vertexSource],
                                  [gl.FRAGMENT_SHADER, fragmentSource]]) {
      const shader = gl.createShader(type);
      gl.shaderSource(shader, source);
      gl.compileShader(shader);
      if (!gl.getShaderParameter(shader, gl.COMPILE_STATUS)) {
        throw new Error(`the GPU drawer does not compile: ${gl.getShaderInfoLog(shader)}`);
      }
      gl.attachShader(program, shader);
    }
    gl.linkProgram(program);
    if (!gl.getProgramParameter(program, gl.LINK_STATUS)) {
      throw new Error(`the GPU drawer does not link: ${gl.getProgramInfoLog(program)}`);
    }
    return program;
  }

  makeTexture(id, width, height, pixels) {
    const gl = this.gl;
    const texture = gl.createTexture();
    gl.bindTexture(gl.TEXTURE_2D, texture);
    gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_MIN_FILTER, gl.LINEAR);
    gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_MAG_FILTER, gl.LINEAR);
    gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_WRAP_S, gl.CLAMP_TO_EDGE);
    gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_WRAP_T, gl.CLAMP_TO_EDGE);
    gl.texStorage2D(gl.TEXTURE_2D, 1, gl.RGBA8, width, height);
    if (pixels) gl.texSubImage2D(gl.TEXTURE_2D, 0, 0, 0, width, height, gl.RGBA, gl.UNSIGNED_BYTE, pixels);
    this.textures.set(id, texture);
    return texture;
  }

  // The texels left..right-1 of rows top..bottom-1 of the picture at `pointer`.
  upload(id, pointer, width, height, left, top, right, bottom, isNew) {
    const gl = this.gl;
    if (width > this.maxSide || height > this.maxSide) {
      console.log(`carewynd: a ${width}x${height} picture is larger than this GPU draws; ` +
                  "it stays blank");
      return;
    }
    if (isNew) {
      const old = this.textures.get(id);
      if (old) gl.deleteTexture(old);
      this.makeTexture(id, width, height, null);
    } else {
      gl.bindTexture(gl.TEXTURE_2D, this.textures.get(id));
    }
    const rows = this.heap().subarray(pointer + top * width * 4, pointer + bottom * width * 4);
    gl.pixelStorei(gl.UNPACK_ROW_LENGTH, width);
    gl.texSubImage2D(gl.TEXTURE_2D, 0, left, top, right - left, bottom - top, gl.RGBA,
                     gl.UNSIGNED_BYTE, rows, left * 4);
    gl.pixelStorei(gl.UNPACK_ROW_LENGTH, 0);
  }

  forget(id) {
    const texture = this.textures.get(id);
    if (texture) this.gl.deleteTexture(texture);
    this.textures.delete(id);
  }

  // GL factors for each sprite blend constant. Pictures are premultiplied, so a source
  // factor "source alpha" leaves the colour as it is and weighs only the alpha.
  static factor(gl, constant, forSourceColour) {
    switch (constant) {
      case 0: return gl.ZERO;
      case 1: return gl.ONE;
      case 770: return forSourceColour ? gl.ONE : gl.SRC_ALPHA;
      default: return gl.ONE_MINUS_SRC_ALPHA;
    }
  }

  ensureIndices(quads) {
    if (quads <= this.indexQuads) return;
    const count = Math.max(quads, 2 * this.indexQuads, 256);
    const indices = new Uint32Array(count * 6);
    for (let q = 0; q < count; ++q) {
      const v = q * 4;
      indices.set([v, v + 1, v + 2, v, v + 2, v + 3], q * 6);
    }
    this.gl.bufferData(this.gl.ELEMENT_ARRAY_BUFFER, indices, this.gl.STATIC_DRAW);
    this.indexQuads = count;
  }

  // The frame: over opaque black, within the rectangle left..right, top..bottom (rows
  // from the top) and only there.
  draw(width, height, verticesPointer, quads, drawsPointer, drawCount, left, top, right, bottom) {
    const gl = this.gl;
    if (gl.isContextLost()) return;
    if (this.canvas.width !== width || this.canvas.height !== height) {
      this.canvas.width = width;
      this.canvas.height = height;
    }
    const heap = this.heap();
    gl.viewport(0, 0, width, height);
    gl.uniform2f(this.targetSize, width, height);
    const whole = left === 0 && top === 0 && right === width && bottom === height;
    if (whole) {
      gl.disable(gl.SCISSOR_TEST);
    } else {
      gl.enable(gl.SCISSOR_TEST);
      gl.scissor(left, height - bottom, right - left, bottom - top);
    }
    gl.clearColor(0, 0, 0, 1);
    gl.clear(gl.COLOR_BUFFER_BIT);
    if (quads > 0) {
      gl.bufferData(gl.ARRAY_BUFFER,
                    new Float32Array(heap.buffer, verticesPointer, quads * 4 * 18), gl.STREAM_DRAW);
      this.ensureIndices(quads);
      const draws = new Int32Array(heap.buffer, drawsPointer, drawCount * 5);
      for (let i = 0; i < drawCount; ++i) {
        const [picture, source, destination, first, count] = draws.subarray(i * 5, i * 5 + 5);
        const texture = this.textures.get(picture);
        if (!texture) continue;
        gl.bindTexture(gl.TEXTURE_2D, texture);
        gl.blendFuncSeparate(GlDrawer.factor(gl, source, true), GlDrawer.factor(gl, destination),
                             GlDrawer.factor(gl, source, false), GlDrawer.factor(gl, destination));
        gl.drawElements(gl.TRIANGLES, count * 6, gl.UNSIGNED_INT, first * 6 * 4);
      }
    }
    if (this.timed) gl.finish();
  }
}
