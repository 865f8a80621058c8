// The game's sound in the page: one music channel and numbered effects on Web Audio, the
// MP3 files read from the asset package and decoded by the browser. Browsers allow sound
// only after a gesture: until the first touch or key nothing plays, and the music asked
// for meanwhile starts then.
"use strict";

class Voice {
  // buffer: AudioBuffer; options: loop, rate, pan, gain; output: the node it plays into.
  constructor(context, buffer, options, output) {
    this.context = context;
    this.buffer = buffer;
    this.options = options;
    this.gain = context.createGain();
    this.gain.gain.value = options.gain;
    let tail = this.gain;
    if (options.pan !== 0) {
      const panner = context.createStereoPanner();
      panner.pan.value = options.pan;
      this.gain.connect(panner);
      tail = panner;
    }
    tail.connect(output);
    this.offset = 0;
    this.paused = false;
    this.ended = false;
    this.onended = null;
    this.start();
  }

  start() {
    const source = this.context.createBufferSource();
    source.buffer = this.buffer;
    source.loop = this.options.loop;
    source.playbackRate.value = this.options.rate;
    source.connect(this.gain);
    source.onended = () => {
      if (this.source === source && !this.paused) {
        this.ended = true;
        this.gain.disconnect();
        if (this.onended) this.onended();
      }
    };
    this.startedAt = this.context.currentTime - this.offset / this.options.rate;
    source.start(0, this.offset);
    this.source = source;
  }

  pause() {
    if (this.paused || this.ended) return;
    this.paused = true;
    let played = (this.context.currentTime - this.startedAt) * this.options.rate;
    if (this.options.loop) played %= this.buffer.duration;
    this.offset = Math.min(played, this.buffer.duration);
    this.source.stop();
  }

  resume() {
    if (!this.paused || this.ended) return;
    this.paused = false;
    this.start();
  }

  stop() {
    if (this.ended) return;
    this.ended = true;
    this.paused = false;
    this.source.onended = null;
    this.source.stop();
    this.gain.disconnect();
  }
}

class GameAudio {
  // readAsset(name): the file's bytes, or null when the package has none.
  constructor(readAsset) {
    this.readAsset = readAsset;
    this.context = null;
    this.buffers = new Map();  // file -> Promise of AudioBuffer or null
    this.music = null;         // {file, loop, voice, paused, stopped}
    this.musicVolume = 1;
    this.effectLevel = 1;      // the player's voices-and-effects level over every effect
    this.effects = new Map();  // handle -> Voice, or null while decoding
    this.effectsPaused = false;
  }

  // Called on the first gesture (and harmlessly on later ones).
  unlock() {
    if (!this.context) {
      this.context = new AudioContext();
      this.musicGain = this.context.createGain();
      this.musicGain.gain.value = this.musicVolume;
      this.musicGain.connect(this.context.destination);
      this.effectGain = this.context.createGain();
      this.effectGain.gain.value = this.effectLevel;
      this.effectGain.connect(this.context.destination);
      if (this.music && !this.music.stopped) this.startMusic(this.music);
    }
    if (this.context.state === "suspended") this.context.resume();
  }

  decoded(file) {
    if (!this.buffers.has(file)) {
      const bytes = this.readAsset(file);
      const decoding = bytes
        ? this.context.decodeAudioData(bytes.slice().buffer).catch(() => {
            console.warn(`sound "${file}" could not be decoded; it stays silent`);
            return null;
          })
        : Promise.resolve(null);
      if (!bytes) console.warn(`sound "${file}" is not in the asset package; it stays silent`);
      this.buffers.set(file, decoding);
    }
    return this.buffers.get(file);
  }

  // ---- music channel --------------------------------------------------------------
  playMusic(file, loop) {
    this.stopMusic();
    this.music = {file, loop, voice: null, paused: false, stopped: false};
    if (this.context) this.startMusic(this.music);
  }

  startMusic(music) {
    this.decoded(music.file).then((buffer) => {
      if (!buffer || music !== this.music || music.stopped) return;
      music.voice = new Voice(this.context, buffer, {loop: music.loop, rate: 1, pan: 0, gain: 1},
                              this.musicGain);
      if (music.paused) music.voice.pause();
    });
  }

  stopMusic() {
    if (!this.music) return;
    this.music.stopped = true;
    if (this.music.voice) this.music.voice.stop();
  }

  pauseMusic() {
    if (!this.music || this.music.stopped) return;
    this.music.paused = true;
    if (this.music.voice) this.music.voice.pause();
  }

  resumeMusic() {
    if (!this.music || !this.music.paused) return;
    this.music.paused = false;
    if (this.music.voice) this.music.voice.resume();
  }

  setMusicVolume(volume) {
    this.musicVolume = volume;
    if (this.musicGain) this.musicGain.gain.value = volume;
  }

  setEffectLevel(level) {
    this.effectLevel = level;
    if (this.effectGain) this.effectGain.gain.value = level;
  }

  isMusicPlaying() {
    const music = this.music;
    return !!music && !music.stopped && !music.paused && !!music.voice && !music.voice.ended;
  }

  // ---- effects ----------------------------------------------------------------------
  playEffect(handle, file, loop, rate, pan, gain) {
    if (!this.context) return;  // before the first gesture nothing may sound
    this.effects.set(handle, null);
    this.decoded(file).then((buffer) => {
      if (!buffer || !this.effects.has(handle)) {
        this.effects.delete(handle);
        return;
      }
      const voice = new Voice(this.context, buffer, {loop, rate, pan, gain}, this.effectGain);
      voice.onended = () => this.effects.delete(handle);
      this.effects.set(handle, voice);
    });
  }

  stopEffect(handle) {
    const voice = this.effects.get(handle);
    if (voice) voice.stop();
    this.effects.delete(handle);
  }

  stopAllEffects() {
    for (const handle of [...this.effects.keys()]) this.stopEffect(handle);
  }

  pauseAllEffects() {
    for (const voice of this.effects.values()) if (voice) voice.pause();
  }

  resumeAllEffects() {
    for (const voice of this.effects.values()) if (voice) voice.resume();
  }
}
