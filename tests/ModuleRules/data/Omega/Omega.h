/*
 * Declares one empty class, independent of any other header.
 */
#pragma once
class Omega {};
