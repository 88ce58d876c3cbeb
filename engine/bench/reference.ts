// A straightforward TypeScript port of the engine's inner loop (the improve phase's swap step with its
// feasibility and cost evaluation), as the reference the WebAssembly build is measured against.
// It reads the same integer instance and starts from a grid the engine produced.

const DAYS = 7;
const NOBODY = -1;
const KEPT_BUSY = 2;
const TIE = 1e-9;

interface RefUnit {
  branches: number[];
  resources: number[];
  teachers: number[];
  maxPerDay: number;
  block: boolean;
  hours: number;
  evenCap: number;
}

function mulberry32(seed: number): () => number {
  let a = seed >>> 0;
  return () => {
    a = (a + 0x6d2b79f5) | 0;
    let t = Math.imul(a ^ (a >>> 15), 1 | a);
    t = (t + Math.imul(t ^ (t >>> 7), 61 | t)) ^ t;
    return ((t ^ (t >>> 14)) >>> 0) / 4294967296;
  };
}

export class ReferenceBoard {
  readonly P: number;
  readonly S: number;
  readonly workDays: number[] = [];
  readonly isWorkDay: boolean[] = [];
  readonly units: RefUnit[] = [];
  readonly fixed: Uint8Array;
  readonly occ: Int32Array;
  readonly resFlags: Uint8Array;
  readonly resLimit: Int32Array;
  readonly resConsecutive: Int32Array;
  readonly resUse: Int32Array;
  readonly resDay: Int16Array;
  readonly unitDay: Int16Array;
  readonly branchDay: Int16Array;
  readonly B: number;
  readonly w: Float64Array;
  readonly temperature: number;
  readonly maxImproveSteps: number;
  costTeachers: number[] = [];

  constructor(ints: Int32Array, floats: Float64Array) {
    let at = 2;
    const next = () => ints[at++]!;
    this.P = next();
    const mask = next();
    for (let d = 0; d < DAYS; d++) {
      this.isWorkDay.push((mask & (1 << d)) !== 0);
      if (mask & (1 << d)) this.workDays.push(d);
    }
    const B = next(), R = next(), U = next();
    next(); next(); next();
    this.maxImproveSteps = next();
    next();
    this.B = B;
    this.S = DAYS * this.P;
    const S = this.S;
    this.fixed = new Uint8Array(B * S);
    this.occ = new Int32Array(B * S).fill(NOBODY);
    this.branchDay = new Int16Array(B * DAYS);
    for (let b = 0; b < B; b++) {
      for (let s = 0; s < S; s++) {
        const c = next();
        if (c === -1) continue;
        this.fixed[b * S + s] = 1;
        if (c === -2) continue;
        this.occ[b * S + s] = c;
        this.branchDay[b * DAYS + Math.floor(s / this.P)]!++;
      }
    }
    this.resFlags = new Uint8Array(R * S);
    this.resLimit = new Int32Array(R);
    this.resConsecutive = new Int32Array(R);
    this.resUse = new Int32Array(R * S).fill(NOBODY);
    this.resDay = new Int16Array(R * DAYS);
    const isTeacher: boolean[] = [];
    for (let r = 0; r < R; r++) {
      isTeacher.push(next() === 0);
      this.resLimit[r] = next();
      this.resConsecutive[r] = next();
      for (let d = 0; d < DAYS; d++) this.resDay[r * DAYS + d] = next();
      for (let s = 0; s < S; s++) this.resFlags[r * S + s] = next();
    }
    this.unitDay = new Int16Array(U * DAYS);
    const seen = new Set<number>();
    for (let u = 0; u < U; u++) {
      const branches = Array.from({ length: next() }, next);
      const resources = Array.from({ length: next() }, next);
      const unit: RefUnit = {
        branches,
        resources,
        teachers: resources.filter((r) => isTeacher[r]),
        maxPerDay: next(),
        block: next() === 1,
        hours: next(),
        evenCap: (next(), next()),
      };
      next(); next();
      for (let d = 0; d < DAYS; d++) this.unitDay[u * DAYS + d] = next();
      unit.teachers.forEach((t) => seen.add(t));
      this.units.push(unit);
    }
    this.costTeachers = [...seen].sort((a, b) => a - b);
    this.w = floats.slice(0, 8);
    this.temperature = floats[8]!;
  }

  /** Takes the engine's placements from its result grid (occupants of non-fixed slots). */
  adopt(occupants: Int32Array): void {
    for (let u = 0; u < this.units.length; u++) {
      const b = this.units[u]!.branches[0]!;
      for (let s = 0; s < this.S; s++) if (!this.fixed[b * this.S + s] && occupants[b * this.S + s] === u) this.place(u, s);
    }
  }

  feasible(u: number, s: number): boolean {
    const unit = this.units[u]!;
    const d = Math.floor(s / this.P);
    if (this.unitDay[u * DAYS + d]! >= unit.maxPerDay) return false;
    for (const b of unit.branches) if (this.fixed[b * this.S + s] || this.occ[b * this.S + s] !== NOBODY) return false;
    for (const r of unit.resources) {
      if (this.resFlags[r * this.S + s] || this.resUse[r * this.S + s] !== NOBODY) return false;
      if (this.resDay[r * DAYS + d]! >= this.resLimit[r]!) return false;
    }
    return true;
  }

  place(u: number, s: number): void {
    const unit = this.units[u]!;
    const d = Math.floor(s / this.P);
    for (const b of unit.branches) {
      this.occ[b * this.S + s] = u;
      this.branchDay[b * DAYS + d]!++;
    }
    for (const r of unit.resources) {
      this.resUse[r * this.S + s] = u;
      this.resDay[r * DAYS + d]!++;
    }
    this.unitDay[u * DAYS + d]!++;
  }

  remove(u: number, s: number): void {
    const unit = this.units[u]!;
    const d = Math.floor(s / this.P);
    for (const b of unit.branches) {
      this.occ[b * this.S + s] = NOBODY;
      this.branchDay[b * DAYS + d]!--;
    }
    for (const r of unit.resources) {
      this.resUse[r * this.S + s] = NOBODY;
      this.resDay[r * DAYS + d]!--;
    }
    this.unitDay[u * DAYS + d]!--;
  }

  branchDayCost(b: number, d: number): number {
    if (!this.isWorkDay[d]) return 0;
    let first = -1, last = -1, count = 0;
    const base = b * this.S + d * this.P;
    for (let p = 0; p < this.P; p++) {
      if (this.occ[base + p] === NOBODY) continue;
      if (first < 0) first = p;
      last = p;
      count++;
    }
    return count === 0 ? 0 : this.w[0]! * (last - first + 1 - count) + this.w[1]! * first;
  }

  balance(b: number): number {
    if (!this.workDays.length) return 0;
    let sum = 0;
    for (const d of this.workDays) sum += this.branchDay[b * DAYS + d]!;
    const mean = sum / this.workDays.length;
    let sq = 0;
    for (const d of this.workDays) {
      const diff = this.branchDay[b * DAYS + d]! - mean;
      sq += diff * diff;
    }
    return this.w[2]! * sq;
  }

  unitCost(u: number): number {
    const unit = this.units[u]!;
    let used = 0, splits = 0, scatter = 0, adjacent = 0;
    for (let d = 0; d < DAYS; d++) {
      const n = this.unitDay[u * DAYS + d]!;
      if (n === 0) continue;
      used++;
      if (d + 1 < DAYS && this.unitDay[u * DAYS + d + 1]! > 0) adjacent++;
      if (unit.block) {
        if (n > 1) {
          const base = unit.branches[0]! * this.S + d * this.P;
          let runs = 0;
          for (let p = 0; p < this.P; p++) if (this.occ[base + p] === u && (p === 0 || this.occ[base + p - 1] !== u)) runs++;
          if (runs > 1) splits += runs - 1;
        }
      } else if (n > unit.evenCap) scatter += n - unit.evenCap;
    }
    if (unit.block) scatter = Math.max(0, used - Math.ceil(unit.hours / Math.min(unit.maxPerDay, 2)));
    return this.w[3]! * splits + this.w[4]! * scatter + this.w[5]! * adjacent;
  }

  teacherDayCost(t: number, d: number): number {
    const limit = this.resConsecutive[t]!;
    let first = -1, last = -1, count = 0, over = 0, run = 0;
    const base = t * this.S + d * this.P;
    for (let p = 0; p < this.P; p++) {
      if (this.resUse[base + p] === NOBODY && !(this.resFlags[base + p]! & KEPT_BUSY)) {
        run = 0;
        continue;
      }
      if (first < 0) first = p;
      last = p;
      count++;
      if (++run > limit && limit > 0) over++;
    }
    return count === 0 ? 0 : this.w[6]! * (last - first + 1 - count) + this.w[7]! * over;
  }

  totalCost(): number {
    let c = 0;
    for (let b = 0; b < this.B; b++) {
      for (const d of this.workDays) c += this.branchDayCost(b, d);
      c += this.balance(b);
    }
    for (let u = 0; u < this.units.length; u++) c += this.unitCost(u);
    for (const t of this.costTeachers) for (const d of this.workDays) c += this.teacherDayCost(t, d);
    return c;
  }
}

/** The improve phase's step loop over a board; returns the steps taken and the cost reached. */
export function runImprove(board: ReferenceBoard, steps: number, seed: number): { steps: number; cost: number } {
  const rng = mulberry32(seed);
  const S = board.S;
  const swapBranches: number[] = [];
  const free: number[][] = [];
  for (let b = 0; b < board.B; b++) {
    const list: number[] = [];
    let hasUnit = false;
    for (const d of board.workDays) {
      for (let p = 0; p < board.P; p++) {
        const s = d * board.P + p;
        if (board.fixed[b * S + s]) continue;
        list.push(s);
        hasUnit ||= board.occ[b * S + s]! >= 0;
      }
    }
    free.push(list);
    if (list.length >= 2 && hasUnit) swapBranches.push(b);
  }
  let cost = board.totalCost();
  if (!swapBranches.length) return { steps: 0, cost };
  const A = board.temperature > 0 ? Math.floor(0.7 * board.maxImproveSteps) : 0;
  const addUnique = (list: number[], v: number) => {
    if (!list.includes(v)) list.push(v);
  };
  const swapCost = (involved: number[], moved: number[], dp: number, dq: number) => {
    let c = 0;
    for (const b of involved) {
      c += board.branchDayCost(b, dp);
      if (dp !== dq) c += board.branchDayCost(b, dq) + board.balance(b);
    }
    const teachers: number[] = [];
    for (const u of moved) {
      c += board.unitCost(u);
      for (const t of board.units[u]!.teachers) addUnique(teachers, t);
    }
    for (const t of teachers) {
      c += board.teacherDayCost(t, dp);
      if (dp !== dq) c += board.teacherDayCost(t, dq);
    }
    return c;
  };

  for (let k = 0; k < steps; k++) {
    const b = swapBranches[Math.floor(rng() * swapBranches.length)]!;
    const list = free[b]!;
    const p = list[Math.floor(rng() * list.length)]!;
    const q = list[Math.floor(rng() * list.length)]!;
    if (p === q || board.occ[b * S + p] === board.occ[b * S + q]) continue;
    const involved = [b];
    let ok = true;
    for (let i = 0; ok && i < involved.length; i++) {
      const x = involved[i]!;
      if (board.fixed[x * S + p] || board.fixed[x * S + q]) ok = false;
      for (const [at, other] of [[p, q], [q, p]] as const) {
        const o = board.occ[x * S + at]!;
        if (!ok || o < 0) continue;
        if (board.units[o]!.branches.length > 1) board.units[o]!.branches.forEach((y) => addUnique(involved, y));
        for (const r of board.units[o]!.resources) {
          if (board.resFlags[r * S + other]) ok = false;
          const w = board.resUse[r * S + other]!;
          if (w >= 0 && w !== o) board.units[w]!.branches.forEach((y) => addUnique(involved, y));
        }
      }
      if (involved.length > 8) ok = false;
    }
    if (!ok) continue;
    const atP: number[] = [], atQ: number[] = [];
    for (const x of involved) {
      if (board.occ[x * S + p]! >= 0) addUnique(atP, board.occ[x * S + p]!);
      if (board.occ[x * S + q]! >= 0) addUnique(atQ, board.occ[x * S + q]!);
    }
    const moved = [...atP];
    atQ.forEach((u) => addUnique(moved, u));
    const dp = Math.floor(p / board.P), dq = Math.floor(q / board.P);
    atP.forEach((u) => board.remove(u, p));
    atQ.forEach((u) => board.remove(u, q));
    const placedP: number[] = [], placedQ: number[] = [];
    let fits = true;
    for (const u of atP) if (fits && (fits = board.feasible(u, q))) (board.place(u, q), placedP.push(u));
    for (const u of atQ) if (fits && (fits = board.feasible(u, p))) (board.place(u, p), placedQ.push(u));
    const unswap = () => {
      placedP.forEach((u) => board.remove(u, q));
      placedQ.forEach((u) => board.remove(u, p));
      atP.forEach((u) => board.place(u, p));
      atQ.forEach((u) => board.place(u, q));
    };
    if (!fits) {
      unswap();
      continue;
    }
    const after = swapCost(involved, moved, dp, dq);
    unswap();
    const delta = after - swapCost(involved, moved, dp, dq);
    if (delta > TIE && !(k < A && rng() < Math.exp(-delta / (board.temperature * (1 - k / A))))) continue;
    atP.forEach((u) => board.remove(u, p));
    atQ.forEach((u) => board.remove(u, q));
    atP.forEach((u) => board.place(u, q));
    atQ.forEach((u) => board.place(u, p));
    cost += delta;
  }
  return { steps, cost };
}
