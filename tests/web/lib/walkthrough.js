// The winning walkthrough (tests/data/walkthrough.json), the one the driver's
// and the screen's whole-game tests play too: one level as a player wins it.
// Each step names the scene to walk to (none: stay), the object, the item of
// its popup menu, and what the game's state shows afterwards (`leadsTo`, or
// `jar`: a honey jar eaten). A step without an object walks left until its
// outcome comes.
'use strict';

const { level } = require('../../data/walkthrough.json');

// The probe names the game's state fields in lower camel case ("stage").
const probeField = (field) => field.charAt(0).toLowerCase() + field.slice(1);

// Whether the probe shows what the step leads to.
function leadsThere(step, probe) {
  return Object.entries(step.leadsTo || {}).every(([field, value]) => probe[probeField(field)] === value);
}

// Whether the step leads to a change of any of the state fields.
function changes(step, ...fields) {
  return fields.some((field) => step.leadsTo !== undefined && field in step.leadsTo);
}

module.exports = { kLevel: level, leadsThere, changes };
