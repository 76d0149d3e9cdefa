/*
 * Declares one empty class and pulls in no other header.
 */
#pragma once
class Alpha {};
